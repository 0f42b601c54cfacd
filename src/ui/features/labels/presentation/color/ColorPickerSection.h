#pragma once

#include "core/theme/ColorMath.h"

#include <QList>
#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;

namespace quorvel::ui {

class ColorChip;
class ColorSwatch;
class HsvColorArea;

// The colour choice of the tag editors: a hexadecimal field, red, green and blue fields, a swatch,
// the palette chips, the recently used colours and the free colour area. Whichever the user takes,
// the others follow, and each newly chosen colour is reported once through colorChanged. Every
// colour is opaque here. From 700 wide the colour area stands to the right, below that under the
// rest.
class ColorPickerSection final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int wideLayoutMinWidth = 700;
    static constexpr int channelFieldWidth = 72;

    ColorPickerSection(Argb colorValue, const QList<Argb> &palette, const QList<Argb> &recentColors,
                       QWidget *parent = nullptr);
    ~ColorPickerSection() override;

    [[nodiscard]] Argb selectedColorValue() const { return m_selectedColorValue; }
    // The dialog's current colour, handed in again: adopted and shown when it differs, never
    // reported back.
    void setColorValue(Argb colorValue);

    [[nodiscard]] bool isWideLayout() const { return width() >= wideLayoutMinWidth; }
    [[nodiscard]] QLineEdit *hexField() const { return m_hex; }
    [[nodiscard]] QLineEdit *channelField(int channel) const { return m_channels.at(channel); }
    [[nodiscard]] HsvColorArea *colorArea() const { return m_area; }
    [[nodiscard]] const QList<ColorChip *> &paletteChips() const { return m_paletteChips; }
    [[nodiscard]] const QList<ColorChip *> &recentChips() const { return m_recentChips; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

Q_SIGNALS:
    void colorChanged(quint32 color);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildFields();
    QWidget *buildChipRow(const QList<Argb> &colors, QList<ColorChip *> &chips);
    QLineEdit *addField(QWidget *row, const QString &label, const QString &objectName);

    void setColor(Argb value);
    void syncEditors();
    void showSelection();
    void tryApplyHexLive();
    void tryApplyRgbLive();
    void commitHex();
    void commitRgb();
    // The three channel texts as numbers; nothing when one is not a number.
    [[nodiscard]] std::optional<std::array<int, 3>> channelValues() const;

    void arrange();
    [[nodiscard]] int leftWidth(int width) const;

    Argb m_selectedColorValue;
    QWidget *m_left;
    QLineEdit *m_hex = nullptr;
    std::array<QLineEdit *, 3> m_channels{};
    ColorSwatch *m_swatch = nullptr;
    QList<ColorChip *> m_paletteChips;
    QList<ColorChip *> m_recentChips;
    HsvColorArea *m_area;
};

} // namespace quorvel::ui
