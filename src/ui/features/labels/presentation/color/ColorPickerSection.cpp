/*
 * Keeps one opaque colour, m_selectedColorValue, in step across the text fields, the swatch, the
 * chips and the colour area. A click on a chip or a move in the area goes through setColor, which
 * rewrites the fields, refreshes the rest and emits colorChanged. Typing takes the live paths
 * instead, which leave the text being typed alone, and the end of editing goes through commitHex
 * or commitRgb. setColorValue brings a colour in from outside without a signal. The two child
 * blocks are placed by hand in arrange, which has to use the same widths as heightForWidth.
 */
#include "ui/features/labels/presentation/color/ColorPickerSection.h"

#include "core/features/labels/color/HexColorFormatter.h"
#include "core/features/labels/color/RgbValueFormatter.h"
#include "core/theme/ColorCodec.h"
#include "ui/features/labels/presentation/color/ColorChip.h"
#include "ui/features/labels/presentation/color/ColorSwatch.h"
#include "ui/features/labels/presentation/color/FormattingValidator.h"
#include "ui/features/labels/presentation/color/HsvColorArea.h"
#include "ui/theme/AppTypography.h"
#include "ui/widgets/FlowLayout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quorvel::ui {

namespace {

constexpr int chipSpacing = 8;
constexpr int partSpacing = 12;
constexpr int fieldSpacing = 8;
constexpr int areaGapWide = 24;
constexpr int areaGapNarrow = 16;
constexpr int hexFieldMinimumWidth = 112;

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setProperty("role", QStringLiteral("secondaryText"));
    label->setFont(AppTypography::font(AppTypography::Style::labelMedium));
    return label;
}

// Surrounding spaces are ignored and the base is fixed at ten, so "010" gives 10. Empty text gives
// nothing. The range is not checked here: "300" gives 300.
std::optional<int> channelValue(const QLineEdit *field)
{
    bool ok = false;
    const int value = field->text().trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

ColorPickerSection::ColorPickerSection(Argb colorValue, const QList<Argb> &palette, const QList<Argb> &recentColors,
                                       QWidget *parent)
    : QWidget(parent), m_selectedColorValue(opaqueColor(colorValue))
{
    setObjectName(QStringLiteral("colorPickerSection"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    m_left = new QWidget(this);
    auto *left = new QVBoxLayout(m_left);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(partSpacing);
    left->addWidget(buildFields());
    m_swatch = new ColorSwatch(m_selectedColorValue, m_left);
    m_swatch->setObjectName(QStringLiteral("colorSwatch"));
    left->addWidget(m_swatch, 0, Qt::AlignLeft);
    left->addWidget(buildChipRow(palette, m_paletteChips));
    if (!recentColors.isEmpty()) {
        auto *recentCaption = caption(QStringLiteral("Недавние цвета"), m_left);
        recentCaption->setObjectName(QStringLiteral("recentColorsCaption"));
        left->addWidget(recentCaption);
        left->addWidget(buildChipRow(recentColors, m_recentChips));
    }

    m_area = new HsvColorArea(m_selectedColorValue, this);
    connect(m_area, &HsvColorArea::colorPicked, this, [this](quint32 color) { setColor(color); });

    // These two write to the fields, the swatch and the area, so they can run only once all of
    // those exist.
    syncEditors();
    showSelection();
}

QWidget *ColorPickerSection::buildFields()
{
    auto *row = new QWidget(m_left);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(fieldSpacing);

    m_hex = addField(row, QStringLiteral("HEX"), QStringLiteral("hexField"));
    m_hex->setMinimumWidth(hexFieldMinimumWidth);
    m_hex->setInputMethodHints(Qt::ImhPreferUppercase | Qt::ImhNoPredictiveText);
    m_hex->setValidator(new FormattingValidator(&HexColorFormatter::format, m_hex));
    // textEdited fires for the user's edits only, not for setText, so syncEditors and the RGB path
    // can write here without starting a new round.
    connect(m_hex, &QLineEdit::textEdited, this, &ColorPickerSection::tryApplyHexLive);
    // editingFinished needs an acceptable text. The validator calls every text it lets through
    // acceptable, so an unfinished value still reaches commitHex.
    connect(m_hex, &QLineEdit::editingFinished, this, &ColorPickerSection::commitHex);

    const std::array<std::pair<QString, QString>, 3> channels{{{QStringLiteral("R"), QStringLiteral("redField")},
                                                               {QStringLiteral("G"), QStringLiteral("greenField")},
                                                               {QStringLiteral("B"), QStringLiteral("blueField")}}};
    for (std::size_t i = 0; i < channels.size(); ++i) {
        QLineEdit *field = addField(row, channels[i].first, channels[i].second);
        field->setFixedWidth(channelFieldWidth);
        field->setInputMethodHints(Qt::ImhDigitsOnly);
        field->setValidator(new FormattingValidator(&RgbValueFormatter::format, field));
        connect(field, &QLineEdit::textEdited, this, &ColorPickerSection::tryApplyRgbLive);
        connect(field, &QLineEdit::editingFinished, this, &ColorPickerSection::commitRgb);
        m_channels.at(i) = field;
    }
    layout->setStretch(0, 1);
    return row;
}

QLineEdit *ColorPickerSection::addField(QWidget *row, const QString &label, const QString &objectName)
{
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(caption(label, row));
    auto *field = new QLineEdit(row);
    field->setObjectName(objectName);
    field->setAccessibleName(label);
    column->addWidget(field);
    // The cast needs row to carry a QHBoxLayout already, as buildFields arranges. The column has
    // no parent until addLayout hands it over.
    static_cast<QHBoxLayout *>(row->layout())->addLayout(column);
    return field;
}

QWidget *ColorPickerSection::buildChipRow(const QList<Argb> &colors, QList<ColorChip *> &chips)
{
    auto *row = new QWidget(m_left);
    auto *flow = new FlowLayout(row, chipSpacing, chipSpacing);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const Argb color : colors) {
        // showSelection compares the chip's colour with the selected one for equality, so the chip
        // has to hold the opaque form too.
        auto *chip = new ColorChip(opaqueColor(color), row);
        connect(chip, &QAbstractButton::clicked, this, [this, chip] { setColor(chip->color()); });
        flow->addWidget(chip);
        chips.append(chip);
    }
    return row;
}

ColorPickerSection::~ColorPickerSection()
{
    // A field that still has the focus reports the end of its editing while the widget tree is being
    // torn down, when this object is only a QWidget any more: no commit may run then.
    disconnect(m_hex, nullptr, this, nullptr);
    for (QLineEdit *field : m_channels) {
        disconnect(field, nullptr, this, nullptr);
    }
}

// When the owner hands back the colour just reported, the early return leaves the fields
// untouched, so a text still being typed is not rewritten.
void ColorPickerSection::setColorValue(Argb colorValue)
{
    const Argb opaque = opaqueColor(colorValue);
    if (opaque == m_selectedColorValue) {
        return;
    }
    m_selectedColorValue = opaque;
    syncEditors();
    showSelection();
}

void ColorPickerSection::setColor(Argb value)
{
    const Argb opaque = opaqueColor(value);
    if (opaque == m_selectedColorValue) {
        // Puts the fields back into their canonical form.
        syncEditors();
        return;
    }
    // Stored before the signal, so a slot that calls setColorValue with the same colour returns at
    // once.
    m_selectedColorValue = opaque;
    syncEditors();
    showSelection();
    Q_EMIT colorChanged(opaque);
}

void ColorPickerSection::syncEditors()
{
    m_hex->setText(toHexRgb(m_selectedColorValue));
    m_channels[0]->setText(QString::number(color::red(m_selectedColorValue)));
    m_channels[1]->setText(QString::number(color::green(m_selectedColorValue)));
    m_channels[2]->setText(QString::number(color::blue(m_selectedColorValue)));
}

void ColorPickerSection::showSelection()
{
    m_swatch->setColor(m_selectedColorValue);
    for (const QList<ColorChip *> *chips : {&m_paletteChips, &m_recentChips}) {
        for (ColorChip *chip : *chips) {
            // A colour held by both the palette and the recent list is marked in both rows; one
            // found in neither leaves no chip marked.
            chip->setSelected(chip->color() == m_selectedColorValue);
        }
    }
    // After a move in the area this hands back the area's own colour, which it ignores, keeping
    // its exact hue and saturation.
    m_area->setColor(m_selectedColorValue);
}

void ColorPickerSection::tryApplyHexLive()
{
    // Only a complete colour applies; the text stays as the user typed it.
    const std::optional<Argb> parsed = parseHexRgb(m_hex->text());
    if (!parsed || *parsed == m_selectedColorValue) {
        return;
    }
    m_selectedColorValue = *parsed;
    // m_hex is not written here: setText would move the caret to the end while the user types.
    m_channels[0]->setText(QString::number(color::red(*parsed)));
    m_channels[1]->setText(QString::number(color::green(*parsed)));
    m_channels[2]->setText(QString::number(color::blue(*parsed)));
    showSelection();
    Q_EMIT colorChanged(*parsed);
}

void ColorPickerSection::tryApplyRgbLive()
{
    const std::optional<std::array<int, 3>> rgb = channelValues();
    if (!rgb) {
        return;
    }
    for (const int channel : *rgb) {
        // A value outside 0 to 255 is not applied while typing: with 300, 0, 0 neither the HEX
        // field nor the colour changes.
        if (channel < 0 || channel > 255) {
            return;
        }
    }
    const Argb value = colorValueFromRgb((*rgb)[0], (*rgb)[1], (*rgb)[2]);
    if (value == m_selectedColorValue) {
        return;
    }
    m_selectedColorValue = value;
    m_hex->setText(toHexRgb(value));
    showSelection();
    Q_EMIT colorChanged(value);
}

// A complete text has usually been applied while it was typed, so setColor finds the colour
// unchanged and only rewrites the fields. An incomplete one is replaced by the last accepted
// colour.
void ColorPickerSection::commitHex()
{
    if (const std::optional<Argb> parsed = parseHexRgb(m_hex->text())) {
        setColor(*parsed);
    } else {
        syncEditors();
    }
}

// One unreadable channel, such as an empty one, puts all the fields back to the last accepted
// colour.
void ColorPickerSection::commitRgb()
{
    if (const std::optional<std::array<int, 3>> rgb = channelValues()) {
        setColor(colorValueFromRgb((*rgb)[0], (*rgb)[1], (*rgb)[2]));
    } else {
        syncEditors();
    }
}

std::optional<std::array<int, 3>> ColorPickerSection::channelValues() const
{
    std::array<int, 3> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::optional<int> value = channelValue(m_channels.at(i));
        if (!value) {
            return std::nullopt;
        }
        values.at(i) = *value;
    }
    return values;
}

// At 700 the left column gets 700 - 270 - 24 = 406; at 699 it gets the full 699, with the area
// below it.
int ColorPickerSection::leftWidth(int width) const
{
    return width >= wideLayoutMinWidth ? width - HsvColorArea::spaceWidth - areaGapWide : width;
}

int ColorPickerSection::heightForWidth(int width) const
{
    const int leftHeight = m_left->heightForWidth(leftWidth(width));
    const int areaHeight = m_area->sizeHint().height();
    // Side by side the taller block decides; stacked, both heights and the gap of 16 add up.
    return width >= wideLayoutMinWidth ? std::max(leftHeight, areaHeight) : leftHeight + areaGapNarrow + areaHeight;
}

QSize ColorPickerSection::sizeHint() const
{
    return {wideLayoutMinWidth, heightForWidth(wideLayoutMinWidth)};
}

QSize ColorPickerSection::minimumSizeHint() const
{
    // The height follows from the width (heightForWidth); a height here would become the floor
    // of every width, the narrowest one's.
    return {std::max(m_left->minimumSizeHint().width(), int(HsvColorArea::spaceWidth)), 0};
}

void ColorPickerSection::resizeEvent(QResizeEvent *)
{
    arrange();
}

void ColorPickerSection::arrange()
{
    const int leftW = leftWidth(width());
    const int leftHeight = m_left->heightForWidth(leftW);
    m_left->setGeometry(0, 0, leftW, leftHeight);
    const int areaHeight = m_area->sizeHint().height();
    if (isWideLayout()) {
        // Pinned to the right edge: at 700 it starts at 430, which leaves the gap of 24 after the
        // left column's 406.
        m_area->setGeometry(width() - HsvColorArea::spaceWidth, 0, HsvColorArea::spaceWidth, areaHeight);
    } else {
        m_area->setGeometry(0, leftHeight + areaGapNarrow, HsvColorArea::spaceWidth, areaHeight);
    }
}

} // namespace quorvel::ui
