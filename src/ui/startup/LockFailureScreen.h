#pragma once

#include <QString>
#include <QWidget>

namespace quorvel::ui {

// The terminal screen shown instead of the main window when the stores cannot be opened.
struct LockFailureContent
{
    enum class Icon { padlock, error };

    Icon icon = Icon::padlock;
    QString title;
    QString message;
    QString details;

    [[nodiscard]] static LockFailureContent lockFailure();
    [[nodiscard]] static LockFailureContent startupError(const QString &logDirPath);
};

class LockFailureScreen final : public QWidget
{
    Q_OBJECT

public:
    explicit LockFailureScreen(const LockFailureContent &content, QWidget *parent = nullptr);

Q_SIGNALS:
    void closeRequested();
};

} // namespace quorvel::ui
