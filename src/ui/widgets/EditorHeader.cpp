/*
 * Builds a header row from a painted badge, a column with the title and optional subtitle, and a
 * close button. All the work happens in the constructor: the texts are fixed from then on, and a
 * click on the button is only forwarded as closeRequested. The badge is the one part that paints
 * itself, reading its colours from the theme around it.
 */
#include "ui/widgets/EditorHeader.h"

#include "ui/theme/AppTypography.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/theme/ThemeScope.h"
#include "ui/widgets/TitleBarIconButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quorvel::ui {

namespace {

constexpr int badgeSide = 40;
constexpr int badgeGlyph = 22;

// The mode symbol on a soft square of the primary container colour.
class ModeBadge final : public QWidget
{
public:
    ModeBadge(char16_t glyph, QWidget *parent) : QWidget(parent), m_glyph(glyph) { setFixedSize(badgeSide, badgeSide); }

protected:
    void paintEvent(QPaintEvent * /*event*/) override
    {
        // Looked up on each paint and not stored, so a repaint is enough to pick up changed theme
        // colours.
        const AppTheme &theme = ThemeScope::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 10, 10);
        painter.fillPath(shape, AppTheme::color(theme.scheme.primaryContainer));
        QRectF glyphRect(0, 0, badgeGlyph, badgeGlyph);
        // Centring leaves (40 - 22) / 2 = 9 pixels on each side of the glyph.
        glyphRect.moveCenter(QRectF(rect()).center());
        MaterialIcons::paint(painter, glyphRect, m_glyph, AppTheme::color(theme.scheme.onPrimaryContainer));
    }

private:
    char16_t m_glyph;
};

} // namespace

EditorHeader::EditorHeader(const QString &namePrefix, char16_t glyph, const QString &title, const QString &subtitle,
                           QWidget *parent)
    : QWidget(parent), m_close(new TitleBarIconButton(MaterialIcons::close, QStringLiteral("Закрыть"), this))
{
    setObjectName(namePrefix + QStringLiteral("EditorHeader"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(new ModeBadge(glyph, this), 0, Qt::AlignVCenter);

    // Created without a parent; addLayout below hands it to the row, which then owns it.
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(namePrefix + QStringLiteral("EditorTitle"));
    titleLabel->setFont(AppTypography::font(AppTypography::Style::titleLarge));
    texts->addWidget(titleLabel);
    // An empty subtitle gets no label at all, so the title column has no blank line or extra
    // spacing, and a lookup of the "EditorSubtitle" name finds nothing.
    if (!subtitle.isEmpty()) {
        auto *subtitleLabel = new QLabel(subtitle, this);
        subtitleLabel->setObjectName(namePrefix + QStringLiteral("EditorSubtitle"));
        subtitleLabel->setProperty("role", QStringLiteral("secondaryText"));
        subtitleLabel->setFont(AppTypography::font(AppTypography::Style::bodyMedium));
        texts->addWidget(subtitleLabel);
    }
    layout->addLayout(texts, 1);

    m_close->setObjectName(namePrefix + QStringLiteral("EditorClose"));
    // Beside a lone title the button is centred like the badge; with a subtitle the row is taller,
    // and the button stays at the top, near the title line.
    layout->addWidget(m_close, 0, subtitle.isEmpty() ? Qt::AlignVCenter : Qt::AlignTop);
    connect(m_close, &QAbstractButton::clicked, this, &EditorHeader::closeRequested);
}

} // namespace quorvel::ui
