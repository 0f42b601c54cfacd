/*
 * Links three segmented controls to the numbers behind them, in both directions. A click turns the
 * segment's index into a value from a table and emits it as a signal; setValues turns numbers back
 * into indices and selects the segments. The section stores no values itself, so whoever handles
 * the signals has to keep them.
 */
#include "ui/features/settings/dialog/CardsSettingsSection.h"

#include "core/features/home/CardSizes.h"
#include "ui/features/settings/dialog/SettingsOptionRow.h"
#include "ui/features/settings/dialog/SettingsSection.h"
#include "ui/widgets/SegmentedControl.h"

#include <QVBoxLayout>

namespace quorvel::ui {

CardsSettingsSection::CardsSettingsSection(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cardsSettingsSection"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *frame = new SettingsSection(this);
    layout->addWidget(frame);

    // The order of the labels matters: a segment's index is used directly as the position in the
    // value table, so labels and table entries must be reordered together.
    m_height = new SegmentedControl({QStringLiteral("Низкая"), QStringLiteral("Средняя"), QStringLiteral("Высокая")},
                                    QStringLiteral("cardHeightControl"));
    m_textScale = new SegmentedControl({QStringLiteral("Плотно"), QStringLiteral("Обычно"), QStringLiteral("Свободно")},
                                       QStringLiteral("cardTextScaleControl"));
    m_density =
        new SegmentedControl({QStringLiteral("Компактно"), QStringLiteral("Обычно"), QStringLiteral("Просторно")},
                             QStringLiteral("densityControl"));
    frame->addRow(new SettingsOptionRow(QStringLiteral("Высота карточки"), m_height, frame));
    frame->addRow(new SettingsOptionRow(QStringLiteral("Плотность текста"), m_textScale, frame));
    frame->addRow(new SettingsOptionRow(QStringLiteral("Отступы карточек"), m_density, frame));

    connect(m_height, &SegmentedControl::segmentClicked, this,
            [this](int index) { Q_EMIT cardHeightChosen(CardSizes::heights.at(index)); });
    connect(m_textScale, &SegmentedControl::segmentClicked, this,
            [this](int index) { Q_EMIT cardTextScaleChosen(CardSizes::textScales.at(index)); });
    // The three labels match the three entries of densities; at() throws for an index beyond them.
    connect(m_density, &SegmentedControl::segmentClicked, this,
            [this](int index) { Q_EMIT densityChosen(densities.at(index)); });
}

void CardsSettingsSection::setValues(double cardHeight, double cardTextScale, double density)
{
    m_height->setSelected(CardSizes::resolveCardHeightIndex(cardHeight));
    m_textScale->setSelected(CardSizes::resolveCardTextScaleIndex(cardTextScale));
    m_density->setSelected(densityIndex(density));
}

int CardsSettingsSection::densityIndex(double density)
{
    // The limits lie midway between the offered factors: 0.91 between 0.82 and 1.0, 1.09 between
    // 1.0 and 1.18. A stored 0.95 therefore shows as the middle segment, and numbers outside the
    // offered range fall to the nearest end.
    if (density <= 0.91) {
        return 0;
    }
    if (density <= 1.09) {
        return 1;
    }
    return 2;
}

} // namespace quorvel::ui
