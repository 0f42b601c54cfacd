#pragma once

#include "core/services/update/UpdateState.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace quorvel {
class AppVersion;
class UpdateService;
} // namespace quorvel

namespace quorvel::ui {

class UpdateBlinkIcon;
class UpdateCheckLoader;
class UpdateErrorIcon;
class UpdateProgressBar;

// What the footer is given by the dialog that hosts it. Unset actions do nothing.
struct AuthorFooterInputs
{
    UpdateService *updates = nullptr;
    // The running version; unset: the footer reads the version built into the program.
    AppVersion *version = nullptr;
    std::function<void()> openUpdateDialog;
    // The settings dialog's check handler: checks now and reports the outcome.
    std::function<void()> runManualCheck;
    std::function<void()> openChangelog;
    // The author's contact; the line is left out while either is empty.
    QString contactHandle;
    QUrl contactUrl;
};

// The bottom of the settings dialog: the author's contact, the running version (a link to the
// change log), the update state in small form and the button that checks for updates by hand.
// It follows the update service's state and holds none of its own.
class AuthorFooter final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int progressWidth = 220;
    static constexpr int crossFadeMs = 140;
    static constexpr int progressFadeMs = 160;
    static constexpr int checkHintDelayMs = 600;
    static constexpr int contactMaxWidth = 190;

    explicit AuthorFooter(AuthorFooterInputs inputs, QWidget *parent = nullptr);
    ~AuthorFooter() override;

    void setState(const UpdateState &state);
    void setVersion(const QString &version);

    [[nodiscard]] static QString checkHintText();
    [[nodiscard]] static QString progressLabel(const UpdateState &state);

    [[nodiscard]] QLabel *versionLink() const { return m_versionLink; }
    [[nodiscard]] UpdateBlinkIcon *blinkIcon() const { return m_blink; }
    [[nodiscard]] UpdateErrorIcon *errorIcon() const { return m_errorIcon; }
    [[nodiscard]] QPushButton *checkButton() const { return m_checkButton; }
    [[nodiscard]] UpdateCheckLoader *checkLoader() const { return m_loader; }
    [[nodiscard]] UpdateProgressBar *progressBar() const { return m_progress; }
    [[nodiscard]] QLabel *progressText() const { return m_progressLabel; }
    [[nodiscard]] QWidget *progressArea() const { return m_progressArea; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Action { check, loader, none };

    void showAction(Action action);
    void fadeOutAction();
    void setProgressShown(bool shown);
    void showCheckHint();

    AuthorFooterInputs m_inputs;
    AppVersion *m_ownVersion = nullptr;
    QLabel *m_versionLink;
    UpdateBlinkIcon *m_blink;
    UpdateErrorIcon *m_errorIcon;
    QWidget *m_actionArea;
    QPushButton *m_checkButton;
    UpdateCheckLoader *m_loader;
    QWidget *m_progressArea;
    UpdateProgressBar *m_progress;
    QLabel *m_progressLabel;
    QVariantAnimation m_actionFade;
    QPointer<QLabel> m_actionGhost;
    QVariantAnimation m_progressFade;
    QTimer m_checkHint;
    Action m_action = Action::none;
    bool m_progressShown = false;
    bool m_stateSeen = false;
};

} // namespace quorvel::ui
