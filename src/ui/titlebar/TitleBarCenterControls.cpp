/*
 * Puts the search field and the mode toggle in one row and decides how wide the field may be. The
 * owner passes the bar's width and the free room to setBarWidth, which fixes the field's width and
 * then resizes the row to match. Separately, a listener on the stored home view mode swaps the
 * field's placeholder, so the hint follows the setting.
 */
#include "ui/titlebar/TitleBarCenterControls.h"

#include "core/settings/SettingsKeys.h"
#include "core/settings/SettingsReader.h"
#include "core/storage/RecordStore.h"
#include "core/storage/StoreListenable.h"
#include "ui/titlebar/HomeModeToggle.h"
#include "ui/titlebar/TitleBarSearchField.h"

#include <QHBoxLayout>
#include <algorithm>
#include <cmath>

namespace quorvel::ui {

TitleBarCenterControls::TitleBarCenterControls(SearchTextBuffer &searchText, const DialogOpenFlag &dialogFlag,
                                               std::shared_ptr<RecordStore> settings, SnackBarCenter &notices,
                                               bool compact, QWidget *parent)
    : QWidget(parent), m_settings(std::move(settings)), m_compact(compact)
{
    setObjectName(QStringLiteral("titleBarCenterControls"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    m_search = new TitleBarSearchField(searchText, dialogFlag, compact, this);
    m_search->setFixedWidth(defaultSearchWidth(compact));
    m_toggle = new HomeModeToggle(m_settings, dialogFlag, notices, compact, this);
    layout->addWidget(m_search, 0, Qt::AlignVCenter);
    layout->addWidget(m_toggle, 0, Qt::AlignVCenter);

    m_modeListenable = new StoreListenable(*m_settings, QSet<RecordKey>{RecordKey(settings::homeViewModeKey())}, this);
    connect(m_modeListenable, &StoreListenable::changed, this, &TitleBarCenterControls::updateHint);
    // A signal sent before the connection would be missed, so the first hint is set by hand.
    updateHint();
}

int TitleBarCenterControls::searchFieldWidth(qreal barWidth, bool compact)
{
    const int fallback = defaultSearchWidth(compact);
    // In compact form the default is 320, so a bar of 768 or more gives 320; 700 gives 700 - 448 =
    // 252, and 600 gives 152, raised to 180. NaN and infinity are caught first because they have
    // no int value.
    if (!std::isfinite(barWidth) || barWidth - reservedWidth >= fallback) {
        return fallback;
    }
    const qreal narrowed = std::clamp(barWidth - reservedWidth, qreal(minimumSearchWidth), qreal(fallback));
    return int(std::floor(narrowed));
}

void TitleBarCenterControls::setBarWidth(qreal barWidth, int room)
{
    const int fitting = room - spacing - m_toggle->sizeHint().width();
    // The lower bound is applied last, so a tiny or negative room still gives 120, and the row may
    // then be wider than the room.
    const int width = std::max(std::min(searchFieldWidth(barWidth, m_compact), fitting), narrowestSearchWidth);
    if (m_search->width() != width || m_search->minimumWidth() != width) {
        m_search->setFixedWidth(width);
    }
    adjustSize();
}

void TitleBarCenterControls::updateHint()
{
    const bool images = SettingsReader(*m_settings).homeViewMode() == HomeViewMode::images;
    m_search->setHintText(images ? QStringLiteral("Поиск по изображениям") : QStringLiteral("Поиск по фразам"));
}

} // namespace quorvel::ui
