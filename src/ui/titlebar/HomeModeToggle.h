#pragma once

#include "core/settings/HomeViewMode.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QAbstractButton;

namespace quorvel {
class DialogOpenFlag;
class RecordStore;
class SnackBarCenter;
class StoreListenable;
} // namespace quorvel

namespace quorvel::ui {

class DialogLockFade;

// The two-segment switch between the phrase and the image mode. The stored mode is the truth:
// a tap writes it, and the highlight follows the store's change notification. While a dialog is
// open the switch ignores taps and is dimmed.
class HomeModeToggle final : public QWidget
{
    Q_OBJECT

public:
    // A failed write of the mode is said through `notices`, which outlives the switch.
    HomeModeToggle(std::shared_ptr<RecordStore> settings, const DialogOpenFlag &dialogFlag, SnackBarCenter &notices,
                   bool compact, QWidget *parent = nullptr);

    [[nodiscard]] HomeViewMode shownMode() const { return m_shown; }
    [[nodiscard]] QAbstractButton *segment(HomeViewMode mode) const;
    [[nodiscard]] qreal lockOpacity() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void choose(HomeViewMode mode);
    void syncFromStore();

    std::shared_ptr<RecordStore> m_settings;
    const DialogOpenFlag *m_dialogFlag; // owned by the root, which outlives the switch
    SnackBarCenter &m_notices;
    StoreListenable *m_modeListenable;
    QAbstractButton *m_phrases;
    QAbstractButton *m_images;
    DialogLockFade *m_fade;
    HomeViewMode m_shown = HomeViewMode::phrases;
};

} // namespace quorvel::ui
