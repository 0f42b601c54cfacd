/*
 * Computes the cubic ease-out and the dialog's delayed start: t = 0.59 gives (0.59 - 0.18) / 0.82
 * = 0.5, eased to 0.875.
 */
#include "ui/dialogs/BlurDialogTransition.h"

namespace quorvel::ui {

qreal BlurDialogTransition::easeOutCubic(qreal t)
{
    const qreal remaining = 1.0 - t;
    return 1.0 - remaining * remaining * remaining;
}

qreal BlurDialogTransition::dialogProgress(qreal t)
{
    return easeOutCubic(clamped((t - dialogStart) / (1.0 - dialogStart)));
}

} // namespace quorvel::ui
