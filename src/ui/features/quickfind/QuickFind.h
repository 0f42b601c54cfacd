#pragma once

#include <QKeySequence>
#include <QObject>
#include <memory>

namespace quorvel {
class AppServices;
class StoreListenable;
} // namespace quorvel

namespace quorvel::ui {

class GlobalShortcut;
class QuickFindPalette;

// Quick find from anywhere: the palette, built once, and the global shortcut that opens it, held as the settings
// say and given up when they turn it off. What became of the shortcut goes to the services, where the settings
// dialog reads it. Lives as long as the program's root widget.
class QuickFind final : public QObject
{
    Q_OBJECT

public:
    // `themeSource` is the program's window, whose theme the palette wears.
    QuickFind(AppServices &services, std::unique_ptr<GlobalShortcut> shortcut, QWidget *themeSource,
              QObject *parent = nullptr);
    ~QuickFind() override;

    // The key the settings ask for; empty when they turn the shortcut off or hold no usable key.
    [[nodiscard]] static QKeySequence wantedKey(const AppServices &services);

    void open();

    [[nodiscard]] QuickFindPalette &palette() const { return *m_palette; }
    [[nodiscard]] GlobalShortcut &shortcut() const { return *m_shortcut; }

private:
    void applyShortcutSettings();

    AppServices &m_services;
    std::unique_ptr<QuickFindPalette> m_palette;
    std::unique_ptr<GlobalShortcut> m_shortcut;
    StoreListenable *m_settings;
    QKeySequence m_heldKey;
    bool m_heldEnabled = false;
    bool m_applied = false;
};

} // namespace quorvel::ui
