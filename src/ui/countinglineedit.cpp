#include "countinglineedit.h"
#include "ui/uiutils.h"
#include "ui_countinglineedit.h"

CountingLineEdit::CountingLineEdit(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::CountingLineEdit>())
{
    m_ui->setupUi(this);
    // Tab and a click land on the text.
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_ui->lineEdit);
}

CountingLineEdit::~CountingLineEdit() = default;

QString CountingLineEdit::text() const
{
    return m_ui->lineEdit->text();
}

void CountingLineEdit::setText(const QString &text)
{
    m_ui->lineEdit->setText(text);
}

QString CountingLineEdit::FieldName() const
{
    return m_ui->lineEdit->accessibleName();
}

void CountingLineEdit::SetFieldName(const QString &name)
{
    SetAccessibleName(m_ui->lineEdit, name);
}

int CountingLineEdit::maxLength() const
{
    return m_ui->lineEdit->maxLength();
}

void CountingLineEdit::setMaxLength(int length)
{
    m_ui->lineEdit->setMaxLength(length);
    UpdateCounter(m_ui->lineEdit->text());
}

int CountingLineEdit::cursorPosition() const
{
    return m_ui->lineEdit->cursorPosition();
}

void CountingLineEdit::setCursorPosition(int position)
{
    m_ui->lineEdit->setCursorPosition(position);
}

void CountingLineEdit::UpdateCounter(const QString &text)
{
    m_ui->label->setText(QStringLiteral("%1/%2").arg(text.size()).arg(m_ui->lineEdit->maxLength()));
}

QString CountingLineEdit::CounterText() const
{
    return m_ui->label->text();
}

void CountingLineEdit::on_lineEdit_textChanged(const QString &arg1)
{
    UpdateCounter(arg1);
    emit textChanged(arg1);
}

void CountingLineEdit::on_lineEdit_editingFinished()
{
    emit editingFinished();
}
