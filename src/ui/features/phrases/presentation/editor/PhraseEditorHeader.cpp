#include "ui/features/phrases/presentation/editor/PhraseEditorHeader.h"

#include "ui/theme/AppTypography.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/theme/ThemeScope.h"
#include "ui/titlebar/TitleBarIconButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quorvel::ui {

namespace {

// Glyphs of the icon font: a note with a plus, a note with a pencil.
constexpr char16_t noteAddGlyph = 0xE89C;
constexpr char16_t editNoteGlyph = 0xE745;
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
        const AppTheme &theme = ThemeScope::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 10, 10);
        painter.fillPath(shape, AppTheme::color(theme.scheme.primaryContainer));
        QRectF glyphRect(0, 0, badgeGlyph, badgeGlyph);
        glyphRect.moveCenter(QRectF(rect()).center());
        MaterialIcons::paint(painter, glyphRect, m_glyph, AppTheme::color(theme.scheme.onPrimaryContainer));
    }

private:
    char16_t m_glyph;
};

} // namespace

PhraseEditorHeader::PhraseEditorHeader(const QString &title, bool editMode, QWidget *parent)
    : QWidget(parent), m_close(new TitleBarIconButton(MaterialIcons::close, QStringLiteral("Закрыть"), this))
{
    setObjectName(QStringLiteral("phraseEditorHeader"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(new ModeBadge(editMode ? editNoteGlyph : noteAddGlyph, this), 0, Qt::AlignVCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("phraseEditorTitle"));
    titleLabel->setFont(AppTypography::font(AppTypography::Style::titleLarge));
    auto *subtitle = new QLabel(editMode ? QStringLiteral("Обновите текст и проверьте статистику")
                                         : QStringLiteral("Добавьте шаблон для быстрого копирования"),
                                this);
    subtitle->setObjectName(QStringLiteral("phraseEditorSubtitle"));
    subtitle->setProperty("role", QStringLiteral("secondaryText"));
    subtitle->setFont(AppTypography::font(AppTypography::Style::bodyMedium));
    texts->addWidget(titleLabel);
    texts->addWidget(subtitle);
    layout->addLayout(texts, 1);

    m_close->setObjectName(QStringLiteral("phraseEditorClose"));
    layout->addWidget(m_close, 0, Qt::AlignTop);
    connect(m_close, &QAbstractButton::clicked, this, &PhraseEditorHeader::closeRequested);
}

} // namespace quorvel::ui
