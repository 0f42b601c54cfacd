#pragma once

#include "core/settings/HomeViewMode.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace quorvel {
class AppServices;
class DialogOpenFlag;
class PhraseRepository;
class RecordStore;
class SnackBarCenter;
class StoreListenable;
} // namespace quorvel

namespace quorvel::ui {

class TitleBarIconButton;
class UpdateIndicator;

// The dialogs the title bar opens. Each opens its dialog over `host` and completes once the dialog has closed.
class TitleBarDialogs
{
public:
    virtual ~TitleBarDialogs() = default;

    virtual QCoro::Task<void> openSettings(QWidget *host) = 0;
    // Opens on the image labels in image mode, else on the phrase labels.
    virtual QCoro::Task<void> openLabelManager(QWidget *host, HomeViewMode mode) = 0;
    virtual QCoro::Task<void> openUpdate(QWidget *host) = 0;
};

// The icon buttons at the left of the title bar: settings, label manager, the reset of the usage
// counters (phrase mode only, enabled once a phrase has been used) and the update indicator. Every
// action runs under the shared dialog-open flag, so at most one dialog of the bar or of the main
// screen is open at a time.
class TitleBarActions final : public QWidget
{
    Q_OBJECT

public:
    // Dialogs open over `dialogHost`, the page area under the bar, so that they cover the main screen although the
    // bar lies outside it; once it is gone, over the bar's own window. `services` and `dialogs` outlive the bar.
    TitleBarActions(AppServices &services, TitleBarDialogs &dialogs, QWidget *dialogHost, QWidget *parent = nullptr);

    // What the settings button does; also the keyboard's way there.
    void requestSettings();

    [[nodiscard]] TitleBarIconButton *settingsButton() const { return m_settings; }
    [[nodiscard]] TitleBarIconButton *labelManagerButton() const { return m_labels; }
    [[nodiscard]] TitleBarIconButton *resetUsageButton() const { return m_resetUsage; }
    [[nodiscard]] UpdateIndicator *updateIndicator() const { return m_update; }

Q_SIGNALS:
    void settingsRequested();
    void labelManagerRequested(quorvel::HomeViewMode mode);
    void updateDialogRequested();

private:
    using Action = std::function<QCoro::Task<void>()>;

    void runOnce(Action action, const QString &what);
    [[nodiscard]] QCoro::Task<void> showOnce(Action action);
    [[nodiscard]] QCoro::Task<void> openSettings();
    [[nodiscard]] QCoro::Task<void> openLabelManager();
    [[nodiscard]] QCoro::Task<void> openUpdateDialog();
    [[nodiscard]] QCoro::Task<void> confirmResetUsage();
    [[nodiscard]] QWidget *resolveContext() const;
    [[nodiscard]] HomeViewMode viewMode() const;
    void syncResetUsage();

    std::shared_ptr<PhraseRepository> m_phrases;
    std::shared_ptr<RecordStore> m_settingsStore;
    DialogOpenFlag &m_dialogFlag;
    SnackBarCenter &m_notices;
    TitleBarDialogs &m_dialogs;
    QPointer<QWidget> m_dialogHost;
    StoreListenable *m_modeListenable;
    TitleBarIconButton *m_settings;
    TitleBarIconButton *m_labels;
    TitleBarIconButton *m_resetUsage;
    UpdateIndicator *m_update;
};

} // namespace quorvel::ui
