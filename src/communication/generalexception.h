#pragma once

#include <QException>
#include <QString>

// The one exception of the display link; it carries a message already translated.
class GeneralException : public QException
{
public:
    explicit GeneralException(const QString &message);
    GeneralException(const GeneralException &other) = default;

    void raise() const override;
    GeneralException *clone() const override;

    QString GetMessage() const;

private:
    QString m_message;
};
