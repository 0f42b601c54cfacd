/*
 * Builds the settings footer: an optional contact line, the version line, an area with either the
 * check button or a loader, and a download progress area. State flows one way: UpdateService emits
 * stateChanged, setState() maps the phase to icons, action and progress, and showAction() and
 * setProgressShown() apply and animate the result. Clicks leave through the callbacks in m_inputs,
 * and the next state change updates the view. The constructor ends by applying the current version
 * and state, so the pieces it hides while building get their real visibility there.
 */
#include "ui/features/settings/update/AuthorFooter.h"

#include "core/common/GuardedTask.h"
#include "core/services/update/AppVersion.h"
#include "core/services/update/UpdateService.h"
#include "core/services/update/UpdateTexts.h"
#include "ui/features/settings/update/UpdateBlinkIcon.h"
#include "ui/features/settings/update/UpdateCheckLoader.h"
#include "ui/features/settings/update/UpdateErrorIcon.h"
#include "ui/features/settings/update/UpdateProgressBar.h"
#include "ui/theme/AppTypography.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/theme/ThemeScope.h"
#include "ui/widgets/ThemeColorsFollower.h"

#include <QDesktopServices>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace quorvel::ui {

namespace {

// The phases in which the blinking icon is shown. They are the same four for which setState()
// offers neither button nor loader, so a new phase needs a decision in both places.
bool isUpdatePhase(UpdatePhase phase)
{
    return phase == UpdatePhase::available || phase == UpdatePhase::downloading || phase == UpdatePhase::ready ||
           phase == UpdatePhase::installing;
}

// The widget takes ownership of the effect and drops any earlier one, so the returned pointer is
// valid as long as the effect stays installed. Opacity is set explicitly because Qt's default for
// this effect is 0.7, not fully opaque.
QGraphicsOpacityEffect *fadeOf(QWidget *widget)
{
    auto *effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(1.0);
    widget->setGraphicsEffect(effect);
    return effect;
}

} // namespace

AuthorFooter::AuthorFooter(AuthorFooterInputs inputs, QWidget *parent) : QWidget(parent), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("authorFooter"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(0);
    // Whatever height the host gives, the lines stay together in the middle.
    layout->addStretch(1);

    QLabel *contactIcon = nullptr;
    // Both parts are required: without a handle there is nothing to show, and without a valid
    // address nothing to open. contactIcon then stays null.
    if (!m_inputs.contactHandle.isEmpty() && m_inputs.contactUrl.isValid()) {
        auto *contact = new QWidget(this);
        // The name is more than a style hook: eventFilter() recognises this widget by it, as no
        // member points to it.
        contact->setObjectName(QStringLiteral("authorContact"));
        contact->setCursor(Qt::PointingHandCursor);
        auto *contactLayout = new QHBoxLayout(contact);
        contactLayout->setContentsMargins(0, 0, 0, 4);
        contactLayout->setSpacing(4);
        contactIcon = new QLabel(contact);
        contactIcon->setFixedSize(14, 14);
        contactLayout->addWidget(contactIcon);
        auto *contactText = new QLabel(contact);
        contactText->setObjectName(QStringLiteral("authorContactText"));
        contactText->setFont(AppTypography::font(AppTypography::Style::labelSmall));
        contactText->setProperty("role", QStringLiteral("secondaryText"));
        contactText->setMaximumWidth(contactMaxWidth);
        // Elided by hand, since a QLabel would cut off a long handle without an ellipsis.
        contactText->setText(QFontMetrics(contactText->font())
                                 .elidedText(m_inputs.contactHandle, Qt::ElideRight, contactMaxWidth));
        contactLayout->addWidget(contactText);
        contact->installEventFilter(this);
        layout->addWidget(contact, 0, Qt::AlignHCenter);
    }

    auto *versionLine = new QWidget(this);
    versionLine->setObjectName(QStringLiteral("authorVersionLine"));
    auto *versionLayout = new QHBoxLayout(versionLine);
    versionLayout->setContentsMargins(0, 0, 0, 0);
    versionLayout->setSpacing(4);
    auto *versionCaption = new QLabel(QStringLiteral("Версия:"), versionLine);
    versionCaption->setFont(AppTypography::font(AppTypography::Style::labelMedium));
    versionCaption->setProperty("role", QStringLiteral("secondaryText"));
    versionLayout->addWidget(versionCaption);
    m_versionLink = new QLabel(QStringLiteral("-"), versionLine);
    m_versionLink->setObjectName(QStringLiteral("authorVersionLink"));
    m_versionLink->setFont(AppTypography::font(12, QFont::Bold));
    m_versionLink->setToolTip(QStringLiteral("Список изменений"));
    m_versionLink->setCursor(Qt::PointingHandCursor);
    m_versionLink->installEventFilter(this);
    versionLayout->addWidget(m_versionLink);
    m_blink = new UpdateBlinkIcon(versionLine);
    m_blink->hide();
    versionLayout->addWidget(m_blink);
    m_errorIcon = new UpdateErrorIcon(versionLine);
    m_errorIcon->hide();
    versionLayout->addWidget(m_errorIcon);
    layout->addWidget(versionLine, 0, Qt::AlignHCenter);

    layout->addSpacing(6);
    m_actionArea = new QWidget(this);
    m_actionArea->setObjectName(QStringLiteral("authorFooterAction"));
    auto *actionLayout = new QHBoxLayout(m_actionArea);
    actionLayout->setContentsMargins(0, 0, 0, 0);
    m_checkButton = new QPushButton(QStringLiteral("Проверить обновления"), m_actionArea);
    m_checkButton->setObjectName(QStringLiteral("updateCheckButton"));
    m_checkButton->setFont(AppTypography::font(AppTypography::Style::labelMedium));
    // Smaller than the dialog buttons; the colours stay the theme's tonal ones.
    m_checkButton->setStyleSheet(QStringLiteral("QPushButton { padding: 4px 12px; min-height: 16px; }"));
    // The same text as the delayed tool tip, so assistive tools can get it without hovering.
    m_checkButton->setAccessibleDescription(checkHintText());
    m_checkButton->installEventFilter(this);
    actionLayout->addWidget(m_checkButton);
    m_loader = new UpdateCheckLoader(m_actionArea);
    m_loader->hide();
    actionLayout->addWidget(m_loader);
    m_checkButton->hide();
    layout->addWidget(m_actionArea, 0, Qt::AlignHCenter);

    m_progressArea = new QWidget(this);
    m_progressArea->setObjectName(QStringLiteral("authorFooterProgress"));
    auto *progressLayout = new QVBoxLayout(m_progressArea);
    progressLayout->setContentsMargins(0, 6, 0, 0);
    progressLayout->setSpacing(4);
    m_progress = new UpdateProgressBar(m_progressArea);
    m_progress->setFixedWidth(progressWidth);
    progressLayout->addWidget(m_progress, 0, Qt::AlignHCenter);
    m_progressLabel = new QLabel(m_progressArea);
    m_progressLabel->setObjectName(QStringLiteral("authorFooterProgressLabel"));
    m_progressLabel->setFont(AppTypography::font(AppTypography::Style::labelSmall));
    m_progressLabel->setProperty("role", QStringLiteral("secondaryText"));
    m_progressLabel->setAlignment(Qt::AlignHCenter);
    progressLayout->addWidget(m_progressLabel, 0, Qt::AlignHCenter);
    m_progressArea->hide();
    layout->addWidget(m_progressArea, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    // Each area is faded through its own effect, which is also the context object of the
    // connection, so the lambda cannot run after the effect is destroyed.
    QGraphicsOpacityEffect *actionEffect = fadeOf(m_actionArea);
    m_actionFade.setDuration(crossFadeMs);
    m_actionFade.setStartValue(0.0);
    m_actionFade.setEndValue(1.0);
    connect(&m_actionFade, &QVariantAnimation::valueChanged, actionEffect,
            [actionEffect](const QVariant &value) { actionEffect->setOpacity(value.toReal()); });

    QGraphicsOpacityEffect *progressEffect = fadeOf(m_progressArea);
    m_progressFade.setDuration(progressFadeMs);
    connect(&m_progressFade, &QVariantAnimation::valueChanged, progressEffect,
            [progressEffect](const QVariant &value) { progressEffect->setOpacity(value.toReal()); });
    // Hiding waits until the fade-out is over. The flag is checked because this also runs at the
    // end of a fade-in, when the area has to stay. A fade cut short by stop() does not emit
    // finished, so a reversed fade does not hide the area early.
    connect(&m_progressFade, &QVariantAnimation::finished, this, [this] {
        if (!m_progressShown) {
            m_progressArea->hide();
        }
    });

    m_checkHint.setSingleShot(true);
    m_checkHint.setInterval(checkHintDelayMs);
    connect(&m_checkHint, &QTimer::timeout, this, &AuthorFooter::showCheckHint);

    connect(m_checkButton, &QPushButton::clicked, this, [this] {
        if (m_inputs.runManualCheck) {
            m_inputs.runManualCheck();
        }
    });
    connect(m_blink, &QAbstractButton::clicked, this, [this] {
        if (m_inputs.openUpdateDialog) {
            m_inputs.openUpdateDialog();
        }
    });

    new ThemeColorsFollower(this, [this, contactIcon] {
        const AppTheme &theme = ThemeScope::of(this);
        QPalette linkPalette = m_versionLink->palette();
        linkPalette.setColor(QPalette::WindowText, AppTheme::color(theme.scheme.primary));
        m_versionLink->setPalette(linkPalette);
        // The icon is null when no contact line was built.
        if (contactIcon != nullptr) {
            contactIcon->setPixmap(MaterialIcons::icon(MaterialIcons::person, AppTheme::color(theme.scheme.onSurfaceVariant))
                                       .pixmap(14, 14));
        }
    });

    AppVersion *version = m_inputs.version;
    // With no version object supplied, the footer creates one as its child and treats it like a
    // supplied one from here on.
    if (version == nullptr) {
        m_ownVersion = new AppVersion(QString::fromLatin1(AppVersion::builtInManifestPath), this);
        version = m_ownVersion;
    }
    // Connected before the load below is started, so the value it brings in reaches the label. The
    // value known now is shown at once.
    connect(version, &AppVersion::changed, this, &AuthorFooter::setVersion);
    setVersion(version->value());
    if (version->value().isEmpty()) {
        // The pointer is a parameter, not a capture: parameters are kept in the coroutine frame,
        // while captures would live in this local lambda, which is gone once the constructor
        // returns.
        const auto load = [](QPointer<AppVersion> source) -> QCoro::Task<void> {
            if (source != nullptr) {
                QCoro::Task<QString> read = source->load();
                co_await std::move(read);
            }
        };
        runGuarded(load(QPointer<AppVersion>(version)), QStringLiteral("footer version"));
    }

    if (m_inputs.updates != nullptr) {
        connect(m_inputs.updates, &UpdateService::stateChanged, this, &AuthorFooter::setState);
        // This first call finds m_stateSeen unset, so the button or loader appears without a
        // cross-fade.
        setState(m_inputs.updates->state());
    } else {
        setState(UpdateState());
    }
}

AuthorFooter::~AuthorFooter() = default;

// Used for both the tool tip and the accessible description. It tells the user what is sent along
// with a check, so it has to be kept in step with what the check really sends.
QString AuthorFooter::checkHintText()
{
    return QStringLiteral("Вместе с проверкой уходит случайный номер копии — для подсчёта пользователей, без имени "
                          "и данных компьютера.");
}

QString AuthorFooter::progressLabel(const UpdateState &state)
{
    return UpdateTexts::footerProgressLabel(state.receivedBytes(), state.totalBytes());
}

void AuthorFooter::setVersion(const QString &version)
{
    m_versionLink->setText(version.isEmpty() ? QStringLiteral("-") : version);
}

// The order matters: fadeOutAction() takes a picture of the old content, so it has to run before
// the button text and the visibility change. m_stateSeen is set last, because the steps before it
// use it to recognise the first state.
void AuthorFooter::setState(const UpdateState &state)
{
    const UpdatePhase phase = state.phase();
    m_blink->setVisible(isUpdatePhase(phase));
    m_errorIcon->setVisible(phase == UpdatePhase::error);

    Action action = Action::none;
    // Starts from the current text so that phases without a button leave it alone and do not count
    // as a text change.
    QString buttonText = m_checkButton->text();
    switch (phase) {
    case UpdatePhase::idle:
    case UpdatePhase::upToDate:
    case UpdatePhase::error:
        action = Action::check;
        buttonText = phase == UpdatePhase::error ? QStringLiteral("Повторить") : QStringLiteral("Проверить обновления");
        break;
    case UpdatePhase::checking:
        action = Action::loader;
        break;
    case UpdatePhase::available:
    case UpdatePhase::downloading:
    case UpdatePhase::ready:
    case UpdatePhase::installing:
        break;
    }
    // A changed text alone is enough: going from error to idle keeps the check action but swaps
    // the button's caption. In that case showAction() returns early, and the old picture fades
    // away over the new caption. Repeated downloading states change neither and cause no fade.
    if (m_stateSeen && (action != m_action || buttonText != m_checkButton->text())) {
        fadeOutAction();
    }
    m_checkButton->setText(buttonText);
    showAction(action);

    const bool downloading = phase == UpdatePhase::downloading;
    // In other phases the bar and label keep their last values, so they do not jump while the area
    // fades out.
    if (downloading) {
        m_progress->setProgress(state.progress());
        const QString label = progressLabel(state);
        m_progressLabel->setText(label);
        // An empty label is hidden so that it takes no room under the bar.
        m_progressLabel->setVisible(!label.isEmpty());
    }
    setProgressShown(downloading);
    m_stateSeen = true;
}

void AuthorFooter::showAction(Action action)
{
    // The second condition lets the first state through even if it equals the initial m_action,
    // since the visibility has not been applied yet.
    if (action == m_action && m_stateSeen) {
        return;
    }
    m_action = action;
    // The button may be about to disappear, so a pending hint is dropped.
    m_checkHint.stop();
    m_checkButton->setVisible(action == Action::check);
    m_loader->setVisible(action == Action::loader);
    m_actionArea->setVisible(action != Action::none);
    // The first state is shown as it is; later changes fade the new content in over the old.
    if (m_stateSeen && action != Action::none) {
        // start() does nothing on an animation that is already running; stopping first makes a
        // quick second change fade in from zero again.
        m_actionFade.stop();
        m_actionFade.start();
    }
}

void AuthorFooter::fadeOutAction()
{
    // At most one picture exists at a time: a change during a running fade removes the earlier
    // one, along with its animation.
    delete m_actionGhost;
    // With the area hidden there is nothing to fade out. This is the case when leaving a phase
    // without an action, such as available, or when the footer itself is not on screen.
    if (!m_actionArea->isVisible() || m_actionArea->size().isEmpty()) {
        return;
    }
    // The old content leaves as a picture fading out where it was, while the new one fades in.
    auto *ghost = new QLabel(this);
    ghost->setObjectName(QStringLiteral("authorFooterActionGhost"));
    // While it fades, the picture lies over the real button, and clicks have to reach that button.
    ghost->setAttribute(Qt::WA_TransparentForMouseEvents);
    ghost->setPixmap(m_actionArea->grab());
    // Both widgets are children of the footer, so the geometry can be used unchanged. The picture
    // is in no layout and does not move the lines.
    ghost->setGeometry(m_actionArea->geometry());
    QGraphicsOpacityEffect *effect = fadeOf(ghost);
    auto *fade = new QVariantAnimation(ghost);
    fade->setDuration(crossFadeMs);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QVariantAnimation::valueChanged, effect,
            [effect](const QVariant &value) { effect->setOpacity(value.toReal()); });
    // Deferred deletion is needed because the animation is a child of the label; deleting the
    // label directly would destroy the animation while it is still emitting this signal.
    connect(fade, &QVariantAnimation::finished, ghost, &QObject::deleteLater);
    ghost->show();
    ghost->raise();
    fade->start();
    m_actionGhost = ghost;
}

void AuthorFooter::setProgressShown(bool shown)
{
    // setState() calls this for each progress update; without the early return every update would
    // restart the fade.
    if (shown == m_progressShown) {
        return;
    }
    m_progressShown = shown;
    // A fade reversed halfway continues from its present opacity: hiding at 0.4 runs from 0.4 to
    // 0, not from 1. This must be read before stop(), after which the state is no longer Running.
    const qreal from = m_progressFade.state() == QAbstractAnimation::Running ? m_progressFade.currentValue().toReal()
                                                                              : (shown ? 0.0 : 1.0);
    m_progressFade.stop();
    // Shown before the fade-in so that it can be seen; for a fade-out the finished handler does
    // the hiding.
    if (shown) {
        m_progressArea->show();
    }
    m_progressFade.setStartValue(from);
    m_progressFade.setEndValue(shown ? 1.0 : 0.0);
    m_progressFade.start();
}

void AuthorFooter::showCheckHint()
{
    // Checked again when the timer fires, as the button may have been hidden or left during the
    // delay.
    if (m_checkButton->isVisible() && m_checkButton->underMouse()) {
        QToolTip::showText(QCursor::pos(), checkHintText(), m_checkButton);
    }
}

// Serves the check button, the version label and the contact line. It only reacts and then defers
// to the base class, so the watched widgets still handle their own events, such as the button's
// click.
bool AuthorFooter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_checkButton) {
        // Its own delay, shorter than the program's tool tips: the hint explains what a click sends.
        if (event->type() == QEvent::Enter) {
            m_checkHint.start();
        } else if (event->type() == QEvent::Leave || event->type() == QEvent::MouseButtonPress ||
                   event->type() == QEvent::Hide) {
            m_checkHint.stop();
            QToolTip::hideText();
        }
    } else if (watched == m_versionLink && event->type() == QEvent::MouseButtonRelease) {
        // The cast is valid because the branch is entered only for a mouse release. Without a
        // changelog callback the click does nothing.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && m_inputs.openChangelog) {
            m_inputs.openChangelog();
        }
    } else if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == u"authorContact") {
        // Opening the browser may fail in many ways; none of them is worth telling the user.
        QDesktopServices::openUrl(m_inputs.contactUrl);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quorvel::ui
