/*
 * Lays a caption label and a stretching, wrapping value label side by side; a dialog can collect
 * captionTextWidth() from its rows and pass the largest back through setCaptionWidth() to align
 * them.
 */
#include "ui/features/settings/transfer/ImportPreviewRow.h"

#include "ui/theme/AppTypography.h"

#include <QHBoxLayout>
#include <QLabel>

namespace quorvel::ui {

ImportPreviewRow::ImportPreviewRow(const QString &caption, const QString &value, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("importPreviewRow"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 2);
    // A caption as long as the column still keeps apart from its value.
    layout->setSpacing(8);
    m_caption = new QLabel(caption, this);
    m_caption->setObjectName(QStringLiteral("importPreviewCaption"));
    m_caption->setProperty("role", QStringLiteral("secondaryText"));
    m_caption->setFixedWidth(captionWidth);
    layout->addWidget(m_caption);
    m_value = new QLabel(value, this);
    m_value->setObjectName(QStringLiteral("importPreviewValue"));
    m_value->setFont(AppTypography::font(14, QFont::DemiBold));
    // Plain text shows markup characters in a value as they are instead of rendering them.
    m_value->setTextFormat(Qt::PlainText);
    m_value->setWordWrap(true);
    layout->addWidget(m_value, 1);
}

void ImportPreviewRow::setCaptionWidth(int width)
{
    // The bound is the constant, not the current width: 70 gives 90, 120 gives 120, and a later
    // 100 narrows the column again.
    m_caption->setFixedWidth(std::max(captionWidth, width));
}

int ImportPreviewRow::captionTextWidth() const
{
    return m_caption->fontMetrics().horizontalAdvance(m_caption->text()) + 1;
}

QString ImportPreviewRow::caption() const
{
    return m_caption->text();
}

QString ImportPreviewRow::value() const
{
    return m_value->text();
}

} // namespace quorvel::ui
