#pragma once

#include <QtGlobal>

#include <chrono>

namespace quorvel::ui {

// The curves of a dialog's opening (t from 0 to 1) and closing (t back to 0): the backdrop blurs
// and darkens first, the dialog follows once the blur is under way.
class BlurDialogTransition
{
public:
    BlurDialogTransition() = delete;

    static constexpr std::chrono::milliseconds duration{220};
    static constexpr qreal maxSigma = 10.0;
    static constexpr qreal maxVeilOpacity = 0.18;
    static constexpr qreal dialogStart = 0.18;
    static constexpr qreal dialogStartScale = 0.98;

    [[nodiscard]] static qreal easeOutCubic(qreal t);

    [[nodiscard]] static qreal backdropProgress(qreal t) { return easeOutCubic(clamped(t)); }
    [[nodiscard]] static qreal blurSigma(qreal t) { return maxSigma * backdropProgress(t); }
    [[nodiscard]] static qreal veilOpacity(qreal t) { return maxVeilOpacity * backdropProgress(t); }

    // The dialog's own progress: nothing before dialogStart, then eased out to 1.
    [[nodiscard]] static qreal dialogProgress(qreal t);
    [[nodiscard]] static qreal dialogOpacity(qreal t) { return dialogProgress(t); }
    [[nodiscard]] static qreal dialogScale(qreal t)
    {
        return dialogStartScale + (1.0 - dialogStartScale) * dialogProgress(t);
    }

private:
    [[nodiscard]] static qreal clamped(qreal t) { return qBound(0.0, t, 1.0); }
};

} // namespace quorvel::ui
