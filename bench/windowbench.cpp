// Times what the user waits for in the real main window: shown offscreen at 800 x 500 with the
// theme applied and an own profile with every optional part loaded (19 rows). Each reaction is
// timed from the user's action to the end of the frame it paints, with the events it posts
// handled. Start-up is timed as whole processes against a plain-Qt program that builds the same
// widget tree under the same style sheet; the tree is taken from the real window.
//
//   bench_window [--repeat N]      every row, with medians and maxima
//   bench_window --startup         one start of the program to its first painted frame
//   bench_window --startup-profile FILE [--welcome-first]
//                                  one start with a profile named, as main makes it (or by the
//                                  welcome page first, as before), to the editor's first frame
//                                  with the profile
//   bench_window --profile-startup [--repeat N]
//                                  the row of the start with a profile alone
//   bench_window --startup-editor FILE
//                                  one start without a profile, then the editor page alone
//                                  built, filled with FILE and laid out to its first frame
//   bench_window --anchor TREE     one start of the plain program built from TREE
//   bench_window --dump-tree TREE  writes the real window's widget tree to TREE
//   bench_window --undo-redo | --field-undo-redo | --held-undo-redo | --toast-fade [--repeat N]
//                                  the row of undo and redo of a removed part, of a field edit
//                                  (while the toast of the first step fades in, or once it is
//                                  held), or of a toast's fade frames alone
//
// Build without DALMIX_SANITIZE, in Release, for meaningful numbers.

#include <algorithm>
#include <cstdio>
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpacerItem>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <unistd.h>

#include "app/windowmain.h"
#include "benchsettings.h"
#include "editor/widgetmarkeredit.h"
#include "everypartprofile.h"
#include "model/progressemiter.h"
#include "ui/thememanager.h"
#include "ui/toast.h"
#include "ui/widgetoverlay.h"
#include "ui/widgetprotocolframe.h"
#include "ui/widgettoaster.h"

// Outside any namespace: the resource initialisers are global functions.
static void InitResources()
{
    Q_INIT_RESOURCE(ui_theme);
    Q_INIT_RESOURCE(ui_icons);
    Q_INIT_RESOURCE(model_protocols);
}

namespace {

constexpr double FrameMs = 16.0;
constexpr int ProgressPauseMs = 5;
const QSize WindowSize(800, 500);
const int ByteMarkerPages[] = {MarkerNegative, MarkerMotion, MarkerOverload, MarkerUnderload,
                               MarkerError};

// Ends a frame where the outermost event that painted returns: the backing store has been
// flushed by then.
class BenchApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (m_depth++ == 0)
            m_startNs = m_clock.nsecsElapsed();
        if (event->type() == QEvent::Paint)
            m_painting = true;
        const bool handled = QApplication::notify(receiver, event);
        if (--m_depth == 0 && m_painting) {
            m_painting = false;
            ++m_frames;
            m_lastFrameNs = m_clock.nsecsElapsed();
            m_lastFrameCostNs = m_lastFrameNs - m_startNs;
            if (m_onFrame)
                m_onFrame();
        }
        return handled;
    }

    qint64 Now() const { return m_clock.nsecsElapsed(); }
    qint64 Frames() const { return m_frames; }
    qint64 LastFrameNs() const { return m_lastFrameNs; }
    // How long the event that ended the last frame took.
    qint64 LastFrameCostNs() const { return m_lastFrameCostNs; }
    void OnFrame(std::function<void()> onFrame) { m_onFrame = std::move(onFrame); }
    void StartClock() { m_clock.start(); }

private:
    QElapsedTimer m_clock;
    int m_depth = 0;
    bool m_painting = false;
    qint64 m_frames = 0;
    qint64 m_lastFrameNs = 0;
    qint64 m_startNs = 0;
    qint64 m_lastFrameCostNs = 0;
    std::function<void()> m_onFrame;
};

BenchApplication *App()
{
    return static_cast<BenchApplication *>(qApp);
}

void Settle()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

void SettleFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// From the action to the end of the last frame it caused, in milliseconds.
double TimeReaction(const std::function<void()> &action)
{
    const qint64 frames = App()->Frames();
    const qint64 start = App()->Now();
    action();
    const qint64 handled = App()->Now();
    Settle();
    const qint64 end = App()->Frames() > frames ? App()->LastFrameNs() : handled;
    return (qMax(end, handled) - start) / 1e6;
}

double Median(QVector<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Max(const QVector<double> &values)
{
    return values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end());
}

int CountOver(const QVector<double> &values, double limit)
{
    return int(
        std::count_if(values.begin(), values.end(), [limit](double v) { return v > limit; }));
}

void Row(const char *reaction, const QString &figure, const char *goal, bool met)
{
    std::printf("| %-44s | %-52s | %-28s | %-4s |\n", reaction, qPrintable(figure), goal,
                met ? "met" : "NOT");
    std::fflush(stdout);
}

QString Ms(double value)
{
    return QString::number(value, 'f', 1) + QStringLiteral(" ms");
}

// The real window ---------------------------------------------------------------------------

WidgetMarkerEdit *Editor(WindowMain &window)
{
    return window.findChild<WidgetMarkerEdit *>(QStringLiteral("wdtMarkerEdit"));
}

void Invoke(QObject *object, const char *slot)
{
    QMetaObject::invokeMethod(object, slot, Qt::DirectConnection);
}

// The window on the editor page with the profile loaded from its file, at the bench's size.
bool OpenEditorPage(WindowMain &window, const QString &path)
{
    if (!EveryPartOn().Save(path, nullptr))
        return false;
    if (!window.Documents().HandleLoadResult(window.Documents().LoadProfile(path)))
        return false;
    SettleFor(400); // the editor page shows itself a moment after the load
    window.showNormal();
    window.resize(WindowSize);
    // Toasts animate on their own: they would paint into the measured frames.
    window.Toaster()->hide();
    SettleFor(300);
    return window.isVisible();
}

void PageSwitchRow(WindowMain &window, int repeat)
{
    WidgetMarkerEdit *editor = Editor(window);
    QVector<double> times;
    for (int round = 0; round < repeat; ++round) {
        for (int page : ByteMarkerPages) {
            editor->SelectMarker(MarkerResult);
            Settle();
            times.append(TimeReaction([&] { editor->SelectMarker(page); }));
        }
    }
    Row("switching to a byte-marker page",
        QStringLiteral("median %1, max %2").arg(Ms(Median(times)), Ms(Max(times))),
        "<= 8 ms, max <= 16 ms", Median(times) <= 8 && Max(times) <= FrameMs);
}

void WaitForNoToast(const WidgetToaster *toaster)
{
    while (toaster->findChild<Toast *>()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The toaster shown while it lives, as the user meets it: every undo and redo is announced in
// a toast, and its fade paints frames of its own.
class ToastsShown
{
public:
    explicit ToastsShown(WindowMain &window)
        : m_toaster(window.Toaster())
    {
        // What the load showed goes first, so that only the rows' own toasts paint.
        for (Toast *toast : m_toaster->findChildren<Toast *>())
            toast->Close();
        WaitForNoToast(m_toaster);
        m_toaster->show();
        Settle();
    }
    ~ToastsShown()
    {
        m_toaster->hide();
        Settle();
    }
    ToastsShown(const ToastsShown &) = delete;
    ToastsShown &operator=(const ToastsShown &) = delete;

private:
    WidgetToaster *m_toaster;
};

// Undo and redo of one change made by `change`, repeated: each round makes it, then times the
// undo and the redo, and undoes it again untimed.
void UndoRedoOf(WindowMain &window, int repeat, const char *reaction,
                const std::function<void(int round)> &change, bool held = false)
{
    WidgetMarkerEdit *editor = Editor(window);
    editor->SelectMarker(MarkerResult);
    Settle();
    const ToastsShown toasts(window);
    if (held) {
        // A step told before, its toast past its fade-in: the rounds' steps replace its text
        // while it stays at full opacity.
        change(repeat);
        Settle();
        Invoke(&window, "on_actionUndo_triggered");
        SettleFor(600);
    }
    QVector<double> undos;
    QVector<double> redos;
    for (int i = 0; i < repeat; ++i) {
        editor->ClearUndo();
        change(i);
        Settle();
        undos.append(TimeReaction([&] { Invoke(&window, "on_actionUndo_triggered"); }));
        redos.append(TimeReaction([&] { Invoke(&window, "on_actionRedo_triggered"); }));
        Invoke(&window, "on_actionUndo_triggered");
        Settle();
    }
    editor->ClearUndo();
    Row(reaction,
        QStringLiteral("%1 / %2 (max %3 / %4)")
            .arg(Ms(Median(undos)), Ms(Median(redos)), Ms(Max(undos)), Ms(Max(redos))),
        "<= 8 ms", Median(undos) <= 8 && Median(redos) <= 8);
}

void UndoRedoRow(WindowMain &window, int repeat)
{
    UndoRedoOf(window, repeat, "undo of a removed part / redo", [&window](int) {
        Editor(window)->ChangeData(0, FieldMarkerType, MarkerMotion); // removes the part
    });
}

// A number of the page shown: no page to switch, so the step's display and its announcement
// are all of it.
void FieldUndoRedoRow(WindowMain &window, int repeat)
{
    UndoRedoOf(window, repeat, "undo of a field edit / redo", [&window](int round) {
        Editor(window)->ChangeData(3 + round % 2, FieldResultStart, MarkerResult);
    });
}

void HeldUndoRedoRow(WindowMain &window, int repeat)
{
    UndoRedoOf(
        window, repeat, "the same, the toast held",
        [&window](int round) {
            Editor(window)->ChangeData(3 + round % 2, FieldResultStart, MarkerResult);
        },
        true);
}

// One toast over the editor page, from its first frame to its last: the first (its layout and
// first painting) apart from the frames of its fades. Closed once faded in, as a click does.
void ToastFadeRow(WindowMain &window, int repeat)
{
    WidgetToaster *toaster = window.Toaster();
    const ToastsShown toasts(window);
    QVector<double> firstFrames;
    QVector<double> fadeFrames;
    for (int i = 0; i < qMax(3, repeat / 4); ++i) {
        bool first = true;
        App()->OnFrame([&] {
            if (!toaster->findChild<Toast *>())
                return;
            (first ? firstFrames : fadeFrames).append(App()->LastFrameCostNs() / 1e6);
            first = false;
        });
        toaster->ShowToast(QStringLiteral("Undo: Start position, 3"), ToastInformation);
        SettleFor(700); // past the fade-in
        if (Toast *toast = toaster->findChild<Toast *>())
            toast->Close();
        WaitForNoToast(toaster);
        App()->OnFrame({});
        Settle();
    }
    Row("a toast's fade over the editor page",
        QStringLiteral("frames median %1, max %2 (%3 frames); first %4")
            .arg(Ms(Median(fadeFrames)), Ms(Max(fadeFrames)))
            .arg(fadeFrames.size())
            .arg(Ms(Median(firstFrames))),
        "frames < 1 ms", Median(fadeFrames) < 1);
}

void SpreadUndoRow(WindowMain &window, int repeat)
{
    WidgetMarkerEdit *editor = Editor(window);
    const ToastsShown toasts(window);
    QVector<double> times;
    for (int round = 0; round < qMax(1, repeat / 5); ++round) {
        editor->ClearUndo();
        for (int i = 0; i < WidgetMarkerEdit::UndoLimit; ++i) {
            const int page = ByteMarkerPages[i % 5];
            editor->SelectMarker(page);
            editor->ChangeData(1 + i % 7, FieldMarkerPosition, page);
        }
        Settle();
        for (int i = 0; i < WidgetMarkerEdit::UndoLimit; ++i)
            times.append(TimeReaction([&] { Invoke(&window, "on_actionUndo_triggered"); }));
    }
    editor->ClearUndo();
    const int over = CountOver(times, FrameMs);
    Row("50 undos spread over 5 pages",
        QStringLiteral("median %1, max %2, %3 of %4 over 16 ms")
            .arg(Ms(Median(times)), Ms(Max(times)))
            .arg(over)
            .arg(times.size()),
        "none over 16 ms", over == 0);
}

void CatalogueRow(WindowMain &window, int repeat)
{
    WidgetMarkerEdit *editor = Editor(window);
    editor->ClearUndo();
    QVector<double> firstFrames;
    QVector<double> fades;
    QVector<double> fadeFrames;
    for (int i = 0; i < repeat; ++i) {
        WidgetOverlay *overlay = window.GetOverlayComponent()->Overlay();
        qint64 start = 0;
        qint64 firstFrame = -1;
        qint64 shown = -1;
        QTimer closer;
        App()->OnFrame([&] {
            if (firstFrame >= 0 && overlay->IsAnimating())
                fadeFrames.append(App()->LastFrameCostNs() / 1e6);
            if (firstFrame < 0 && overlay->isVisible() && overlay->Content())
                firstFrame = App()->LastFrameNs();
        });
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (shown < 0 && overlay->IsOpen())
                shown = App()->Now();
            if (overlay->IsOpen() && overlay->Content() && !overlay->Content()->IsFinished())
                overlay->Content()->Neutral(); // Escape
        });
        closer.start(1);
        start = App()->Now();
        Invoke(&window, "on_actionNew_triggered");
        closer.stop();
        App()->OnFrame({});
        while (overlay->isVisible())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        Settle();
        firstFrames.append((firstFrame - start) / 1e6);
        fades.append((shown - start) / 1e6);
    }
    Row("open the catalogue (New) to its first frame",
        QStringLiteral("median %1, max %2; open after %3, fade frames %4")
            .arg(Ms(Median(firstFrames)), Ms(Max(firstFrames)), Ms(Median(fades)),
                 Ms(Median(fadeFrames))),
        "<= 16 ms, fade 175 ms", Median(firstFrames) <= FrameMs);
}

void SaveRow(const QString &path, int repeat)
{
    const Protocol profile = EveryPartOn();
    QVector<double> ratios;
    QVector<double> times;
    int reports = 0;
    for (int i = 0; i < repeat; ++i) {
        ProgressEmiter progress;
        reports = 0;
        QObject::connect(&progress, &ProgressEmiter::ProgressUpdate, [&reports] { ++reports; });
        QElapsedTimer timer;
        timer.start();
        if (!profile.Save(path, &progress))
            std::printf("save failed\n");
        const double ms = timer.nsecsElapsed() / 1e6;
        times.append(ms);
        ratios.append(ms / (reports * ProgressPauseMs));
    }
    Row("save of an own profile with progress",
        QStringLiteral("%1x the floor (%2 vs %3)")
            .arg(Median(ratios), 0, 'f', 3)
            .arg(Ms(Median(times)), Ms(reports * ProgressPauseMs)),
        "<= 1.05x", Median(ratios) <= 1.05);
}

// The plain anchor ----------------------------------------------------------------------------

// The nearest class of Qt itself.
QString QtClass(const QObject *object)
{
    const QMetaObject *meta = object->metaObject();
    while (meta && !QByteArray(meta->className()).startsWith('Q'))
        meta = meta->superClass();
    return meta ? QString::fromLatin1(meta->className()) : QStringLiteral("QWidget");
}

// Classes whose children the plain class makes itself.
bool BuildsOwnChildren(const QString &qtClass)
{
    static const QStringList containers = {
        QStringLiteral("QWidget"),     QStringLiteral("QFrame"),
        QStringLiteral("QGroupBox"),   QStringLiteral("QStackedWidget"),
        QStringLiteral("QSplitter"),   QStringLiteral("QMainWindow"),
        QStringLiteral("QScrollArea"), QStringLiteral("QDialog"),
    };
    return !containers.contains(qtClass);
}

QString Png(const QPixmap &pixmap)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pixmap.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

QPixmap FromPng(const QJsonValue &value)
{
    QPixmap pixmap;
    pixmap.loadFromData(QByteArray::fromBase64(value.toString().toLatin1()), "PNG");
    return pixmap;
}

QJsonObject DumpLayout(QLayout *layout, const QHash<QWidget *, int> &children)
{
    QJsonObject out;
    QString kind = QStringLiteral("box");
    if (qobject_cast<QGridLayout *>(layout))
        kind = QStringLiteral("grid");
    else if (qobject_cast<QFormLayout *>(layout))
        kind = QStringLiteral("form");
    out[QStringLiteral("kind")] = kind;
    if (auto *box = qobject_cast<QBoxLayout *>(layout))
        out[QStringLiteral("direction")] = int(box->direction());
    const QMargins margins = layout->contentsMargins();
    out[QStringLiteral("margins")] =
        QJsonArray{margins.left(), margins.top(), margins.right(), margins.bottom()};
    out[QStringLiteral("spacing")] = layout->spacing();
    QJsonArray items;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        QJsonObject entry;
        if (QWidget *widget = item->widget()) {
            if (!children.contains(widget))
                continue;
            entry[QStringLiteral("widget")] = children.value(widget);
        } else if (QSpacerItem *spacer = item->spacerItem()) {
            const QSizePolicy policy = spacer->sizePolicy();
            entry[QStringLiteral("spacer")] =
                QJsonArray{spacer->sizeHint().width(), spacer->sizeHint().height(),
                           int(policy.horizontalPolicy()), int(policy.verticalPolicy())};
        } else if (QLayout *inner = item->layout()) {
            entry[QStringLiteral("layout")] = DumpLayout(inner, children);
        } else {
            continue;
        }
        if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
            int row, column, rowSpan, columnSpan;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            entry[QStringLiteral("cell")] = QJsonArray{row, column, rowSpan, columnSpan};
        } else if (auto *form = qobject_cast<QFormLayout *>(layout)) {
            int row;
            QFormLayout::ItemRole role;
            form->getItemPosition(i, &row, &role);
            entry[QStringLiteral("cell")] = QJsonArray{row, int(role)};
        } else if (auto *box = qobject_cast<QBoxLayout *>(layout)) {
            entry[QStringLiteral("stretch")] = box->stretch(i);
        }
        items.append(entry);
    }
    out[QStringLiteral("items")] = items;
    return out;
}

QJsonObject DumpWidget(QWidget *widget, int *count)
{
    ++*count;
    QJsonObject out;
    const QString qtClass = QtClass(widget);
    out[QStringLiteral("class")] = qtClass;
    out[QStringLiteral("name")] = widget->objectName();
    out[QStringLiteral("hidden")] = widget->isHidden();
    QJsonObject properties;
    for (const QByteArray &name : widget->dynamicPropertyNames()) {
        const QVariant value = widget->property(name.constData());
        if (value.type() == QVariant::Bool || value.type() == QVariant::String)
            properties[QString::fromLatin1(name)] = QJsonValue::fromVariant(value);
    }
    out[QStringLiteral("properties")] = properties;
    out[QStringLiteral("minimum")] = QJsonArray{widget->minimumWidth(), widget->minimumHeight()};
    out[QStringLiteral("maximum")] = QJsonArray{widget->maximumWidth(), widget->maximumHeight()};
    const QSizePolicy policy = widget->sizePolicy();
    out[QStringLiteral("policy")] =
        QJsonArray{int(policy.horizontalPolicy()), int(policy.verticalPolicy()),
                   policy.horizontalStretch(), policy.verticalStretch()};
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        out[QStringLiteral("text")] = label->text();
        const QPixmap pixmap = label->pixmap(Qt::ReturnByValue);
        if (!pixmap.isNull())
            out[QStringLiteral("image")] = Png(pixmap);
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        out[QStringLiteral("text")] = button->text();
        const QList<QSize> sizes = button->icon().availableSizes();
        if (!sizes.isEmpty())
            out[QStringLiteral("image")] = Png(button->icon().pixmap(sizes.first()));
    } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        out[QStringLiteral("text")] = edit->text();
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        QJsonArray items;
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        out[QStringLiteral("items")] = items;
    } else if (auto *table = qobject_cast<QTableWidget *>(widget)) {
        out[QStringLiteral("table")] = QJsonArray{table->rowCount(), table->columnCount()};
    }
    if (BuildsOwnChildren(qtClass))
        return out;

    QList<QWidget *> kids;
    if (auto *scroll = qobject_cast<QScrollArea *>(widget)) {
        if (scroll->widget())
            kids.append(scroll->widget());
    } else {
        for (QObject *child : widget->children()) {
            auto *kid = qobject_cast<QWidget *>(child);
            if (kid && !kid->isWindow() && QtClass(kid) != QLatin1String("QSplitterHandle"))
                kids.append(kid);
        }
    }
    QHash<QWidget *, int> indexes;
    QJsonArray children;
    for (QWidget *kid : kids) {
        indexes.insert(kid, children.size());
        QJsonObject child = DumpWidget(kid, count);
        if (auto *window = qobject_cast<QMainWindow *>(widget))
            child[QStringLiteral("central")] = window->centralWidget() == kid;
        children.append(child);
    }
    out[QStringLiteral("children")] = children;
    if (widget->layout() && !qobject_cast<QScrollArea *>(widget)
        && !qobject_cast<QMainWindow *>(widget))
        out[QStringLiteral("layout")] = DumpLayout(widget->layout(), indexes);
    return out;
}

QWidget *MakePlain(const QString &qtClass)
{
    using Maker = std::function<QWidget *()>;
    static const QHash<QString, Maker> makers = {
        {QStringLiteral("QMainWindow"), [] { return new QMainWindow; }},
        {QStringLiteral("QFrame"), [] { return new QFrame; }},
        {QStringLiteral("QLabel"), [] { return new QLabel; }},
        {QStringLiteral("QPushButton"), [] { return new QPushButton; }},
        {QStringLiteral("QToolButton"), [] { return new QToolButton; }},
        {QStringLiteral("QCheckBox"), [] { return new QCheckBox; }},
        {QStringLiteral("QRadioButton"), [] { return new QRadioButton; }},
        {QStringLiteral("QComboBox"), [] { return new QComboBox; }},
        {QStringLiteral("QSpinBox"), [] { return new QSpinBox; }},
        {QStringLiteral("QDoubleSpinBox"), [] { return new QDoubleSpinBox; }},
        {QStringLiteral("QLineEdit"), [] { return new QLineEdit; }},
        {QStringLiteral("QTextEdit"), [] { return new QTextEdit; }},
        {QStringLiteral("QPlainTextEdit"), [] { return new QPlainTextEdit; }},
        {QStringLiteral("QSlider"), [] { return new QSlider(Qt::Horizontal); }},
        {QStringLiteral("QProgressBar"), [] { return new QProgressBar; }},
        {QStringLiteral("QGroupBox"), [] { return new QGroupBox; }},
        {QStringLiteral("QStackedWidget"), [] { return new QStackedWidget; }},
        {QStringLiteral("QSplitter"), [] { return new QSplitter(Qt::Vertical); }},
        {QStringLiteral("QScrollArea"), [] { return new QScrollArea; }},
        {QStringLiteral("QTableWidget"), [] { return new QTableWidget; }},
    };
    const Maker maker = makers.value(qtClass);
    return maker ? maker() : new QWidget;
}

QSize Pair(const QJsonValue &value)
{
    const QJsonArray pair = value.toArray();
    return QSize(pair.at(0).toInt(), pair.at(1).toInt());
}

// The layout that a dumped layout entry names, set on parent when one is given.
QLayout *MakeLayout(const QJsonObject &description, QWidget *parent = nullptr)
{
    const QString kind = description.value(QStringLiteral("kind")).toString();
    if (kind == QLatin1String("grid"))
        return new QGridLayout(parent);
    if (kind == QLatin1String("form"))
        return new QFormLayout(parent);
    return new QBoxLayout(
        QBoxLayout::Direction(description.value(QStringLiteral("direction")).toInt()), parent);
}

void FillLayout(QLayout *layout, const QJsonObject &in, const QVector<QWidget *> &children)
{
    const QJsonArray margins = in.value(QStringLiteral("margins")).toArray();
    layout->setContentsMargins(margins.at(0).toInt(), margins.at(1).toInt(), margins.at(2).toInt(),
                               margins.at(3).toInt());
    layout->setSpacing(in.value(QStringLiteral("spacing")).toInt());
    for (const QJsonValue &value : in.value(QStringLiteral("items")).toArray()) {
        const QJsonObject entry = value.toObject();
        QLayoutItem *item = nullptr;
        QWidget *widget = nullptr;
        QLayout *inner = nullptr;
        if (entry.contains(QStringLiteral("widget"))) {
            widget = children.value(entry.value(QStringLiteral("widget")).toInt());
        } else if (entry.contains(QStringLiteral("spacer"))) {
            const QJsonArray s = entry.value(QStringLiteral("spacer")).toArray();
            item = new QSpacerItem(s.at(0).toInt(), s.at(1).toInt(),
                                   QSizePolicy::Policy(s.at(2).toInt()),
                                   QSizePolicy::Policy(s.at(3).toInt()));
        } else {
            const QJsonObject description = entry.value(QStringLiteral("layout")).toObject();
            inner = MakeLayout(description);
            FillLayout(inner, description, children);
        }
        const QJsonArray cell = entry.value(QStringLiteral("cell")).toArray();
        if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
            const int r = cell.at(0).toInt(), c = cell.at(1).toInt();
            const int rs = cell.at(2).toInt(), cs = cell.at(3).toInt();
            if (widget)
                grid->addWidget(widget, r, c, rs, cs);
            else if (inner)
                grid->addLayout(inner, r, c, rs, cs);
            else
                grid->addItem(item, r, c, rs, cs);
        } else if (auto *form = qobject_cast<QFormLayout *>(layout)) {
            const auto role = QFormLayout::ItemRole(cell.at(1).toInt());
            if (widget)
                form->setWidget(cell.at(0).toInt(), role, widget);
            else if (inner)
                form->setLayout(cell.at(0).toInt(), role, inner);
            else
                form->setItem(cell.at(0).toInt(), role, item);
        } else if (auto *box = qobject_cast<QBoxLayout *>(layout)) {
            const int stretch = entry.value(QStringLiteral("stretch")).toInt();
            if (widget)
                box->addWidget(widget, stretch);
            else if (inner)
                box->addLayout(inner, stretch);
            else
                box->addItem(item);
        }
    }
}

QWidget *BuildPlain(const QJsonObject &in, QWidget *parent, int *count)
{
    ++*count;
    const QString qtClass = in.value(QStringLiteral("class")).toString();
    QWidget *widget = MakePlain(qtClass);
    if (parent)
        widget->setParent(parent);
    widget->setObjectName(in.value(QStringLiteral("name")).toString());
    const QJsonObject properties = in.value(QStringLiteral("properties")).toObject();
    for (auto it = properties.begin(); it != properties.end(); ++it)
        widget->setProperty(it.key().toLatin1().constData(), it.value().toVariant());
    widget->setMinimumSize(Pair(in.value(QStringLiteral("minimum"))));
    widget->setMaximumSize(Pair(in.value(QStringLiteral("maximum"))));
    const QJsonArray policy = in.value(QStringLiteral("policy")).toArray();
    QSizePolicy sizePolicy(QSizePolicy::Policy(policy.at(0).toInt()),
                           QSizePolicy::Policy(policy.at(1).toInt()));
    sizePolicy.setHorizontalStretch(policy.at(2).toInt());
    sizePolicy.setVerticalStretch(policy.at(3).toInt());
    widget->setSizePolicy(sizePolicy);
    const QString text = in.value(QStringLiteral("text")).toString();
    const QPixmap image = in.contains(QStringLiteral("image"))
                              ? FromPng(in.value(QStringLiteral("image")))
                              : QPixmap();
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        label->setText(text);
        if (!image.isNull())
            label->setPixmap(image);
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        button->setText(text);
        if (!image.isNull())
            button->setIcon(QIcon(image));
    } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        edit->setText(text);
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        for (const QJsonValue &item : in.value(QStringLiteral("items")).toArray())
            combo->addItem(item.toString());
    } else if (auto *table = qobject_cast<QTableWidget *>(widget)) {
        const QJsonArray size = in.value(QStringLiteral("table")).toArray();
        table->setRowCount(size.at(0).toInt());
        table->setColumnCount(size.at(1).toInt());
    }

    QVector<QWidget *> children;
    for (const QJsonValue &value : in.value(QStringLiteral("children")).toArray()) {
        const QJsonObject description = value.toObject();
        QWidget *child = BuildPlain(description, widget, count);
        children.append(child);
        if (auto *window = qobject_cast<QMainWindow *>(widget)) {
            if (description.value(QStringLiteral("central")).toBool())
                window->setCentralWidget(child);
        } else if (auto *stack = qobject_cast<QStackedWidget *>(widget)) {
            stack->addWidget(child);
        } else if (auto *splitter = qobject_cast<QSplitter *>(widget)) {
            splitter->addWidget(child);
        } else if (auto *scroll = qobject_cast<QScrollArea *>(widget)) {
            scroll->setWidget(child);
        }
    }
    if (in.contains(QStringLiteral("layout"))) {
        const QJsonObject description = in.value(QStringLiteral("layout")).toObject();
        FillLayout(MakeLayout(description, widget), description, children);
    }
    for (int i = 0; i < children.size(); ++i) {
        const QJsonObject description =
            in.value(QStringLiteral("children")).toArray().at(i).toObject();
        if (description.value(QStringLiteral("hidden")).toBool())
            children[i]->hide();
    }
    return widget;
}

// Start-up ------------------------------------------------------------------------------------

// Prints the time to the end of the first frame and the number of widgets, then ends at once:
// neither side is timed tearing down.
void ExitAtFirstFrame(QWidget *top, qint64 processStartNs)
{
    App()->OnFrame([top, processStartNs] {
        const int widgets = top->findChildren<QWidget *>().size() + 1;
        std::printf("first-frame-ms %.2f widgets %d\n", (App()->Now() - processStartNs) / 1e6,
                    widgets);
        std::fflush(stdout);
        ::_exit(0);
    });
}

int RunStartup()
{
    InitResources();
    WindowMain *window = new WindowMain(BenchSettings());
    ExitAtFirstFrame(window, 0);
    window->ShowWindow();
    return qApp->exec();
}

// A start with a profile named, as main makes it, to the end of the first frame that shows the
// profile in the editor. welcomeFirst starts on the welcome page as every start did before.
int RunStartupWithProfile(const QString &path, bool welcomeFirst)
{
    InitResources();
    auto *window =
        new WindowMain(BenchSettings(), nullptr,
                       welcomeFirst ? WindowMain::Start::Welcome : WindowMain::Start::Editor);
    const WidgetMarkerEdit *editor = window->findChild<WidgetMarkerEdit *>();
    App()->OnFrame([window, editor, path] {
        if (editor->protocol.filePath != path || !editor->isVisible())
            return;
        std::printf("first-frame-ms %.2f widgets %d\n", App()->Now() / 1e6,
                    window->findChildren<QWidget *>().size() + 1);
        std::fflush(stdout);
        ::_exit(0);
    });
    window->ShowWindow();
    window->OpenFileLater(path);
    return qApp->exec();
}

// Marks that the widget has painted.
class PaintWatch : public QObject
{
public:
    bool painted = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// The editor page as the window holds it (the frame view above the editor, in a splitter),
// on its own, filled with profile as the window fills it, shown maximised.
QWidget *ShowEditorPage(const QString &styleSheet, const Protocol &profile)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Vertical, page);
    layout->addWidget(splitter);
    auto *scroll = new QScrollArea(splitter);
    scroll->setWidgetResizable(true);
    auto *frame = new WidgetProtocolFrame;
    scroll->setWidget(frame);
    auto *editor = new WidgetMarkerEdit(splitter);
    QObject::connect(editor, &WidgetMarkerEdit::protocolLengthChanged, frame,
                     &WidgetProtocolFrame::SetLength);
    QObject::connect(editor, &WidgetMarkerEdit::updateProtocolFrame, frame,
                     [frame](QVector<FrameNode> nodes) {
                         frame->ClearNodes();
                         for (const FrameNode &node : qAsConst(nodes))
                             frame->AddNode(node);
                     });
    page->setStyleSheet(styleSheet);
    editor->SetProtocol(profile);
    scroll->setVisible(profile.ownProtocol);
    editor->UpdateDataList(false);
    editor->RefreshProtocolFrame();
    page->showMaximized();
    return page;
}

// A start without a profile to its first frame, then the editor page's own build, fill and
// layout to its first frame; the profile is read before that part's clock starts.
int RunStartupThenEditorPage(const QString &path)
{
    InitResources();
    auto *window = new WindowMain(BenchSettings());
    static qint64 firstFrameNs = -1;
    static qint64 pageStartNs = -1;
    static PaintWatch watch;
    App()->OnFrame([window, path] {
        if (firstFrameNs < 0) {
            firstFrameNs = App()->Now();
            QTimer::singleShot(0, [window, path] {
                Protocol profile(DeviceType::Unset, false);
                profile.Load(path, nullptr);
                pageStartNs = App()->Now();
                QWidget *page = ShowEditorPage(window->styleSheet(), profile);
                page->installEventFilter(&watch);
            });
            return;
        }
        if (!watch.painted)
            return;
        std::printf("first-frame-ms %.2f editor-ms %.2f\n", firstFrameNs / 1e6,
                    (App()->Now() - pageStartNs) / 1e6);
        std::fflush(stdout);
        ::_exit(0);
    });
    window->ShowWindow();
    return qApp->exec();
}

int RunAnchor(const QString &treePath)
{
    QFile file(treePath);
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    const QJsonObject tree = QJsonDocument::fromJson(file.readAll()).object();
    int count = 0;
    QWidget *top = BuildPlain(tree.value(QStringLiteral("tree")).toObject(), nullptr, &count);
    top->setMinimumSize(Pair(tree.value(QStringLiteral("size"))));
    top->resize(Pair(tree.value(QStringLiteral("size"))));
    ExitAtFirstFrame(top, 0);
    top->show();
    top->setStyleSheet(tree.value(QStringLiteral("sheet")).toString());
    return qApp->exec();
}

bool DumpTree(const QString &treePath)
{
    InitResources();
    WindowMain window(BenchSettings());
    window.ShowWindow();
    SettleFor(200);
    int count = 0;
    QJsonObject tree;
    tree[QStringLiteral("tree")] = DumpWidget(&window, &count);
    tree[QStringLiteral("sheet")] = window.styleSheet();
    tree[QStringLiteral("size")] = QJsonArray{window.width(), window.height()};
    QFile file(treePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(tree).toJson(QJsonDocument::Compact));
    std::printf("widget tree: %d widgets of %d in the window\n", count,
                window.findChildren<QWidget *>().size() + 1);
    return true;
}

struct StartRun
{
    double wallMs = 0;
    double firstFrameMs = 0;
    int widgets = 0;
};

StartRun RunChild(const QStringList &arguments)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(QCoreApplication::applicationFilePath(), arguments);
    process.waitForFinished(60000);
    StartRun run;
    run.wallMs = timer.nsecsElapsed() / 1e6;
    const QList<QByteArray> words = process.readAllStandardOutput().simplified().split(' ');
    const int at = words.indexOf("first-frame-ms");
    if (at >= 0 && at + 3 < words.size()) {
        run.firstFrameMs = words.at(at + 1).toDouble();
        run.widgets = words.at(at + 3).toInt();
    }
    return run;
}

void StartupRow(const QString &treePath, int repeat)
{
    const QStringList real = {QStringLiteral("--startup")};
    const QStringList plain = {QStringLiteral("--anchor"), treePath};
    RunChild(real); // warm-up: the first start also writes the settings
    RunChild(plain);
    QVector<double> wallRatios;
    QVector<double> frameRatios;
    QVector<double> realWall;
    QVector<double> plainWall;
    StartRun a;
    StartRun b;
    for (int i = 0; i < repeat; ++i) {
        a = RunChild(real);
        b = RunChild(plain);
        realWall.append(a.wallMs);
        plainWall.append(b.wallMs);
        wallRatios.append(a.wallMs / b.wallMs);
        frameRatios.append(a.firstFrameMs / b.firstFrameMs);
    }
    Row("cold start to first paint",
        QStringLiteral("%1x (%2 vs %3; in-process %4x)")
            .arg(Median(wallRatios), 0, 'f', 2)
            .arg(Ms(Median(realWall)), Ms(Median(plainWall)))
            .arg(Median(frameRatios), 0, 'f', 2),
        "<= 1.2x", Median(wallRatios) <= 1.2);
    std::printf("  widgets: program %d, plain %d\n", a.widgets, b.widgets);
}

// The value after key in the child's output; 0 when it is missing.
double Figure(const QList<QByteArray> &words, const QByteArray &key)
{
    const int at = words.indexOf(key);
    return at >= 0 && at + 1 < words.size() ? words.at(at + 1).toDouble() : 0;
}

QList<QByteArray> RunChildWords(const QStringList &arguments)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), arguments);
    process.waitForFinished(60000);
    return process.readAllStandardOutput().simplified().split(' ');
}

// A start with a profile named reaches the editor's first frame, less the fade-in of the
// progress overlay and the pauses of the progress reports, against a start without one plus
// the editor page's own build and layout. Runs alternate, so that the machine's load weighs on
// every side alike; the road of every start before the welcome page was left out runs too.
void ProfileStartupRow(const QString &profilePath, int repeat)
{
    // 175 ms of fade-in and 13 reports of an own profile's load, 5 ms each.
    constexpr double PausesMs = 175 + 13 * ProgressPauseMs;
    const QStringList editorFirst = {QStringLiteral("--startup-profile"), profilePath};
    const QStringList welcomeFirst = editorFirst + QStringList{QStringLiteral("--welcome-first")};
    const QStringList reference = {QStringLiteral("--startup-editor"), profilePath};
    RunChildWords(welcomeFirst); // warm-up: the first start also writes the settings
    RunChildWords(editorFirst);
    RunChildWords(reference);
    QVector<double> ratios;
    QVector<double> earlierRatios;
    QVector<double> withProfile;
    QVector<double> earlierWithProfile;
    QVector<double> withoutPlusPage;
    for (int i = 0; i < repeat; ++i) {
        const double earlier = Figure(RunChildWords(welcomeFirst), "first-frame-ms");
        const double now = Figure(RunChildWords(editorFirst), "first-frame-ms");
        const QList<QByteArray> words = RunChildWords(reference);
        const double base = Figure(words, "first-frame-ms") + Figure(words, "editor-ms");
        withProfile.append(now - PausesMs);
        earlierWithProfile.append(earlier - PausesMs);
        withoutPlusPage.append(base);
        ratios.append((now - PausesMs) / base);
        earlierRatios.append((earlier - PausesMs) / base);
    }
    Row("start with a profile to the editor's frame",
        QStringLiteral("%1x (%2 less %3 vs %4); welcome first %5x (%6)")
            .arg(Median(ratios), 0, 'f', 2)
            .arg(Ms(Median(withProfile) + PausesMs), Ms(PausesMs), Ms(Median(withoutPlusPage)))
            .arg(Median(earlierRatios), 0, 'f', 2)
            .arg(Ms(Median(earlierWithProfile) + PausesMs)),
        "<= 1.10x", Median(ratios) <= 1.10);
}

// The row above alone.
int RunProfileStartupRow(int repeat)
{
    InitResources();
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("every part.zepdx3"));
    if (!EveryPartOn().Save(path, nullptr))
        return 1;
    ProfileStartupRow(path, repeat);
    return 0;
}

// Runs rows in the shown window with the profile saved at profilePath open in its editor;
// false when the profile did not open.
bool OnEditorPage(const QString &profilePath, const std::function<void(WindowMain &)> &rows)
{
    WindowMain window(BenchSettings());
    window.ShowWindow();
    if (!OpenEditorPage(window, profilePath)) {
        std::printf("the profile did not open\n");
        return false;
    }
    rows(window);
    window.Toaster()->show();
    return true;
}

// One group of rows alone, e.g. under a profiler.
int RunEditorRows(int repeat, const std::function<void(WindowMain &, int)> &rows)
{
    InitResources();
    QTemporaryDir files;
    const bool opened = OnEditorPage(files.filePath(QStringLiteral("every part.zepdx3")),
                                     [&](WindowMain &window) { rows(window, repeat); });
    return opened ? 0 : 1;
}

int RunRows(int repeat)
{
    InitResources();
    QTemporaryDir files;
    const QString treePath = files.filePath(QStringLiteral("tree.json"));
    if (!DumpTree(treePath))
        return 1;

    std::printf("| %-44s | %-52s | %-28s | %-4s |\n", "reaction", "figure", "goal", "");
    std::printf("|%s|%s|%s|%s|\n", QByteArray(46, '-').constData(), QByteArray(54, '-').constData(),
                QByteArray(30, '-').constData(), QByteArray(6, '-').constData());
    const bool opened = OnEditorPage(files.filePath(QStringLiteral("every part.zepdx3")),
                                     [repeat](WindowMain &window) {
                                         PageSwitchRow(window, repeat);
                                         UndoRedoRow(window, repeat);
                                         FieldUndoRedoRow(window, repeat);
                                         HeldUndoRedoRow(window, repeat);
                                         SpreadUndoRow(window, repeat);
                                         ToastFadeRow(window, repeat);
                                         CatalogueRow(window, repeat);
                                     });
    if (!opened)
        return 1;
    StartupRow(treePath, repeat);
    ProfileStartupRow(files.filePath(QStringLiteral("every part.zepdx3")), repeat);
    SaveRow(files.filePath(QStringLiteral("saved.zepdx3")), repeat);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Own settings and folders: the user's stay untouched, and every child starts alike.
    static QTemporaryDir home;
    if (!qEnvironmentVariableIsSet("DALMIX_BENCH_HOME")) {
        qputenv("DALMIX_BENCH_HOME", home.path().toLocal8Bit());
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    }
    BenchApplication application(argc, argv);
    application.StartClock();
    const QStringList arguments = QCoreApplication::arguments();
    const int at = arguments.indexOf(QStringLiteral("--repeat"));
    const int repeat = at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toInt() : 20;
    if (arguments.contains(QStringLiteral("--startup")))
        return RunStartup();
    const int profile = arguments.indexOf(QStringLiteral("--startup-profile"));
    if (profile >= 0 && profile + 1 < arguments.size())
        return RunStartupWithProfile(arguments.at(profile + 1),
                                     arguments.contains(QStringLiteral("--welcome-first")));
    const int editorPage = arguments.indexOf(QStringLiteral("--startup-editor"));
    if (editorPage >= 0 && editorPage + 1 < arguments.size())
        return RunStartupThenEditorPage(arguments.at(editorPage + 1));
    const int anchor = arguments.indexOf(QStringLiteral("--anchor"));
    if (anchor >= 0 && anchor + 1 < arguments.size())
        return RunAnchor(arguments.at(anchor + 1));
    if (arguments.contains(QStringLiteral("--undo-redo")))
        return RunEditorRows(qMax(1, repeat), UndoRedoRow);
    if (arguments.contains(QStringLiteral("--field-undo-redo")))
        return RunEditorRows(qMax(1, repeat), FieldUndoRedoRow);
    if (arguments.contains(QStringLiteral("--held-undo-redo")))
        return RunEditorRows(qMax(1, repeat), HeldUndoRedoRow);
    if (arguments.contains(QStringLiteral("--toast-fade")))
        return RunEditorRows(qMax(1, repeat), ToastFadeRow);
    if (arguments.contains(QStringLiteral("--profile-startup")))
        return RunProfileStartupRow(qMax(1, repeat));
    const int dump = arguments.indexOf(QStringLiteral("--dump-tree"));
    if (dump >= 0 && dump + 1 < arguments.size())
        return DumpTree(arguments.at(dump + 1)) ? 0 : 1;
    return RunRows(qMax(1, repeat));
}
