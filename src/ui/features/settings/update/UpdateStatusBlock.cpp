/*
 * Shows one of three rows of the update dialog, or nothing: a failed download with its retry
 * button, a running download, or the text about installing. The constructor builds all the rows
 * once, and setState() then picks the visible one from the phase and fills it in. The block keeps
 * no copy of the state, so it changes only when setState() is called again. A click on retry is
 * passed on as a signal; the download itself is started elsewhere.
 */
#include "ui/features/settings/update/UpdateStatusBlock.h"

#include "core/services/update/UpdateTexts.h"
#include "ui/features/settings/update/UpdateProgressBar.h"
#include "ui/theme/AppTypography.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/theme/ThemeScope.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvel::ui {

namespace {

// The warning glyph in the theme's error colour, repainted with the theme.
class WarningGlyph final : public QWidget
{
public:
    explicit WarningGlyph(QWidget *parent) : QWidget(parent) { setFixedSize(20, 20); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        MaterialIcons::paint(painter, QRectF(rect()), MaterialIcons::warning,
                             AppTheme::color(ThemeScope::of(this).scheme.error));
    }
};

} // namespace

UpdateStatusBlock::UpdateStatusBlock(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("updateStatusBlock"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The glyph, text and button share a container, so one setVisible() call switches the whole
    // row.
    m_errorRow = new QWidget(this);
    m_errorRow->setObjectName(QStringLiteral("updateStatusError"));
    auto *errorLayout = new QHBoxLayout(m_errorRow);
    errorLayout->setContentsMargins(0, 0, 0, 0);
    errorLayout->setSpacing(8);
    errorLayout->addWidget(new WarningGlyph(m_errorRow), 0, Qt::AlignVCenter);
    m_errorText = new QLabel(m_errorRow);
    m_errorText->setObjectName(QStringLiteral("updateStatusErrorText"));
    m_errorText->setWordWrap(true);
    // The stretch of 1 gives the spare width to the text, which wraps there while the glyph and
    // button stay centred beside it.
    errorLayout->addWidget(m_errorText, 1);
    m_retry = new QPushButton(QStringLiteral("Скачать снова"), m_errorRow);
    m_retry->setObjectName(QStringLiteral("updateRetryButton"));
    m_retry->setProperty("variant", QStringLiteral("text"));
    errorLayout->addWidget(m_retry, 0, Qt::AlignVCenter);
    layout->addWidget(m_errorRow);

    m_progressRow = new QWidget(this);
    m_progressRow->setObjectName(QStringLiteral("updateStatusProgress"));
    auto *progressLayout = new QVBoxLayout(m_progressRow);
    progressLayout->setContentsMargins(0, 4, 0, 0);
    progressLayout->setSpacing(6);
    m_progress = new UpdateProgressBar(m_progressRow);
    progressLayout->addWidget(m_progress);
    m_progressLabel = new QLabel(m_progressRow);
    m_progressLabel->setObjectName(QStringLiteral("updateProgressLabel"));
    m_progressLabel->setFont(AppTypography::font(AppTypography::Style::bodySmall));
    m_progressLabel->setProperty("role", QStringLiteral("secondaryText"));
    progressLayout->addWidget(m_progressLabel);
    layout->addWidget(m_progressRow);

    m_readyText = new QLabel(this);
    m_readyText->setObjectName(QStringLiteral("updateStatusReady"));
    m_readyText->setWordWrap(true);
    m_readyText->setProperty("role", QStringLiteral("secondaryText"));
    layout->addWidget(m_readyText);

    connect(m_retry, &QPushButton::clicked, this, &UpdateStatusBlock::retryRequested);
    // Has to come after all the rows exist, because it touches each of them. From here on,
    // setState() alone decides what is visible.
    setState(UpdateState(), false);
}

// Packaged installs are told that an installer window will open and needs a click; the others are
// told that the app closes and reopens by itself.
QString UpdateStatusBlock::readyText(bool fromMsixPackage)
{
    if (fromMsixPackage) {
        return QStringLiteral("Эта версия переходит на новый способ обновления: без сертификатов и прав администратора. "
                              "Откроется установщик — нажмите «Установить». Данные сохранятся, старая версия удалится "
                              "сама.");
    }
    return QStringLiteral("Приложение закроется на несколько секунд и откроется уже новой версией. Данные сохранятся.");
}

void UpdateStatusBlock::setState(const UpdateState &state, bool fromMsixPackage)
{
    const UpdatePhase phase = state.phase();
    const UpdateDownloadError error = state.downloadError();
    // An error counts only in the available phase, so one still held in the state stays out of
    // sight while a new download runs.
    const bool showError = phase == UpdatePhase::available && error != UpdateDownloadError::none;
    const bool showProgress = phase == UpdatePhase::downloading;
    // Both phases show the same text, so the block does not change when installing begins.
    const bool showReady = phase == UpdatePhase::ready || phase == UpdatePhase::installing;

    m_errorRow->setVisible(showError);
    if (showError) {
        m_errorText->setText(UpdateTexts::downloadErrorMessage(error));
        // Some errors get the message alone, without the button.
        m_retry->setVisible(UpdateTexts::offersRetry(error));
    }
    // Hiding the row also hides the bar inside it, which stops the sweep.
    m_progressRow->setVisible(showProgress);
    if (showProgress) {
        // An empty progress value turns the bar into the sweeping segment.
        m_progress->setProgress(state.progress());
        const QString amount = UpdateTexts::dialogProgressLabel(state.receivedBytes(), state.totalBytes());
        m_progressLabel->setText(amount);
        // A hidden label takes no room in the layout, whereas an empty one would leave a gap under
        // the bar.
        m_progressLabel->setVisible(!amount.isEmpty());
    }
    m_readyText->setVisible(showReady);
    if (showReady) {
        m_readyText->setText(readyText(fromMsixPackage));
    }
    // With no row to show, the block hides itself so that the dialog's layout closes the space.
    setVisible(showError || showProgress || showReady);
}

} // namespace quorvel::ui
