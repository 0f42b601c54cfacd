/*
 * Covers the theme from colour arithmetic up to live widgets. The colour schemes are checked as
 * pure functions of an accent, then the AppTheme built from them, then ThemeController, which puts
 * a theme on the whole QApplication and cross-fades a visible window. ThemeScope is the reading
 * side, giving a widget its theme or a guess from its palette. The system brightness is fixed once
 * at the start, and the later checks of system mode depend on it.
 */
#include "core/theme/AppColorSchemes.h"
#include "ui/effects/ThemeCrossFade.h"
#include "ui/theme/AppThemes.h"
#include "ui/theme/AppTypography.h"
#include "ui/theme/BundledFonts.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/theme/ThemeController.h"
#include "ui/theme/ThemeScope.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>

using namespace quorvel;
using namespace quorvel::ui;

namespace {

constexpr Argb defaultAccent = AppColorSchemes::defaultAccent;

// The roles whose values do not depend on the accent, by name.
Argb role(const ColorScheme &s, const QString &name)
{
    // Maps names to member pointers, so a single data row can read the same field from both the
    // light and the dark scheme.
    static const QHash<QString, Argb ColorScheme::*> roles = {
        {QStringLiteral("error"), &ColorScheme::error},
        {QStringLiteral("onError"), &ColorScheme::onError},
        {QStringLiteral("surface"), &ColorScheme::surface},
        {QStringLiteral("onSurface"), &ColorScheme::onSurface},
        {QStringLiteral("tertiary"), &ColorScheme::tertiary},
        {QStringLiteral("onTertiary"), &ColorScheme::onTertiary},
        {QStringLiteral("tertiaryContainer"), &ColorScheme::tertiaryContainer},
        {QStringLiteral("onTertiaryContainer"), &ColorScheme::onTertiaryContainer},
        {QStringLiteral("surfaceContainerHighest"), &ColorScheme::surfaceContainerHighest},
        {QStringLiteral("onSurfaceVariant"), &ColorScheme::onSurfaceVariant},
        {QStringLiteral("outline"), &ColorScheme::outline},
        {QStringLiteral("outlineVariant"), &ColorScheme::outlineVariant},
        {QStringLiteral("shadow"), &ColorScheme::shadow},
        {QStringLiteral("scrim"), &ColorScheme::scrim},
        {QStringLiteral("inverseSurface"), &ColorScheme::inverseSurface},
        {QStringLiteral("onInverseSurface"), &ColorScheme::onInverseSurface},
        {QStringLiteral("inversePrimary"), &ColorScheme::inversePrimary},
    };
    // The name must be in the table. QHash::value() gives a null member pointer for an unknown
    // key, which must not be dereferenced, so a new row in fixedRoles_data() needs an entry here
    // too.
    return s.*roles.value(name);
}

} // namespace

// Qt Test runs the slots in the order they are declared. Palette, font and style sheet belong to
// the application and stay set from one slot to the next, so a test has to set up what it relies
// on.
class TestTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The desktop's palette as the program finds it: dark. Read once, before any theme.
        QPalette desktop;
        // Must come before any theme is applied. A light theme replaces this palette later, and
        // system mode must still mean dark.
        desktop.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        QApplication::setPalette(desktop);
        QCOMPARE(ThemeController::systemBrightness(), Brightness::dark);
    }

    void accentRoles_data()
    {
        QTest::addColumn<Argb>("accent");
        QTest::addColumn<Argb>("lightContainer");
        QTest::addColumn<Argb>("darkContainer");
        QTest::addColumn<Argb>("onPrimary");
        QTest::addColumn<Argb>("onLightContainer");
        QTest::addColumn<Argb>("onDarkContainer");
        const Argb black = 0xFF000000;
        const Argb white = 0xFFFFFFFF;
        // Containers: every channel of accent + t * (base - accent), truncated.
        QTest::newRow("default accent") << defaultAccent << Argb(0xFFCBE8E8) << Argb(0xFF2A5757) << white << black
                                        << white;
        // This accent equals the light base, so the light container comes out unchanged.
        QTest::newRow("very light accent") << Argb(0xFFF1F3F7) << Argb(0xFFF1F3F7) << Argb(0xFF65686D) << black
                                           << black << white;
        QTest::newRow("black accent") << Argb(0xFF000000) << Argb(0xFFC5C7CA) << Argb(0xFF212428) << white << black
                                      << white;
        // Luminance 0.4508 and 0.4452 on either side of the 0.45 threshold.
        QTest::newRow("just above threshold") << Argb(0xFFB3B3B3) << Argb(0xFFE5E7EA) << Argb(0xFF53565A) << black
                                              << black << white;
        // One step less per channel drops the luminance below the threshold and turns the text on
        // the accent from black to white, while the text on the containers stays the same.
        QTest::newRow("just below threshold") << Argb(0xFFB2B2B2) << Argb(0xFFE5E7EA) << Argb(0xFF53555A) << white
                                              << black << white;
    }
    void accentRoles()
    {
        QFETCH(Argb, accent);
        QFETCH(Argb, lightContainer);
        QFETCH(Argb, darkContainer);
        QFETCH(Argb, onPrimary);
        QFETCH(Argb, onLightContainer);
        QFETCH(Argb, onDarkContainer);
        const ColorScheme light = AppColorSchemes::light(accent);
        const ColorScheme dark = AppColorSchemes::dark(accent);
        // Primary and secondary share one accent in both schemes, so text on them is also the same
        // in light and dark; only the containers differ.
        for (const ColorScheme *s : {&light, &dark}) {
            QCOMPARE(s->primary, accent);
            QCOMPARE(s->secondary, accent);
            QCOMPARE(s->onPrimary, onPrimary);
            QCOMPARE(s->onSecondary, onPrimary);
        }
        QCOMPARE(light.primaryContainer, lightContainer);
        QCOMPARE(light.secondaryContainer, lightContainer);
        QCOMPARE(dark.primaryContainer, darkContainer);
        QCOMPARE(dark.secondaryContainer, darkContainer);
        QCOMPARE(light.onPrimaryContainer, onLightContainer);
        QCOMPARE(light.onSecondaryContainer, onLightContainer);
        QCOMPARE(dark.onPrimaryContainer, onDarkContainer);
        QCOMPARE(dark.onSecondaryContainer, onDarkContainer);
    }

    void defaultAccentLuminance()
    {
        // The default accent lies clearly below the 0.45 threshold, which is why its row above
        // expects white text.
        QVERIFY(qAbs(color::relativeLuminance(defaultAccent) - 0.37) < 0.005);
        // The two ends of the scale. QCOMPARE allows doubles a small relative error, but against
        // 0.0 that leaves no room, so black must give exactly zero.
        QCOMPARE(color::relativeLuminance(0xFFFFFFFF), 1.0);
        QCOMPARE(color::relativeLuminance(0xFF000000), 0.0);
    }

    void fixedRoles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Argb>("light");
        QTest::addColumn<Argb>("dark");
        // Uses the role name both as the row's title and as its lookup key, so a failure names the
        // role at fault.
        const auto row = [](const char *name, Argb light, Argb dark) {
            QTest::newRow(name) << QString::fromLatin1(name) << light << dark;
        };
        row("error", 0xFFE11D48, 0xFFFF8A8A);
        row("onError", 0xFFFFFFFF, 0xFF2B0D0D);
        row("surface", 0xFFFFFFFF, 0xFF2F3238);
        row("onSurface", 0xFF0F172A, 0xFFE6E8EB);
        row("tertiary", 0xFF22C55E, 0xFF73D99C);
        row("onTertiary", 0xFFFFFFFF, 0xFF0B2216);
        row("tertiaryContainer", 0xFFCFF6DC, 0xFF1F3528);
        row("onTertiaryContainer", 0xFF0C3B1F, 0xFFD8F6E4);
        row("surfaceContainerHighest", 0xFFE6EAF2, 0xFF353840);
        row("onSurfaceVariant", 0xFF3A4456, 0xFFBFC4CD);
        row("outline", 0xFFC6CFDB, 0xFF3C3F47);
        row("outlineVariant", 0xFFDDE3EC, 0xFF343740);
        row("shadow", 0xFF000000, 0xFF000000);
        // Colours hold alpha in the top byte: 0x8A is 138 of 255, so the scrim is black at about
        // 54 percent.
        row("scrim", 0x8A000000, 0x8A000000);
        row("inverseSurface", 0xFF0F172A, 0xFFE6E8EB);
        row("onInverseSurface", 0xFFF8FAFC, 0xFF2B2D31);
        row("inversePrimary", 0xFF93C5FD, 0xFF8FA6D8);
    }
    void fixedRoles()
    {
        QFETCH(QString, name);
        QFETCH(Argb, light);
        QFETCH(Argb, dark);
        // The accent must not leak into these.
        for (const Argb accent : {defaultAccent, Argb(0xFFF1F3F7), Argb(0xFF7C3AED)}) {
            QCOMPARE(role(AppColorSchemes::light(accent), name), light);
            QCOMPARE(role(AppColorSchemes::dark(accent), name), dark);
        }
    }

    void themeElements()
    {
        const AppTheme light = AppThemes::light(defaultAccent);
        const AppTheme dark = AppThemes::dark(defaultAccent);
        QVERIFY(!light.isDark());
        QVERIFY(dark.isDark());
        QCOMPARE(light.windowBackground, QColor(0xF1, 0xF3, 0xF7));
        QCOMPARE(dark.windowBackground, QColor(0x2B, 0x2D, 0x31));
        // In the light theme the bar has the same colour as the window, while in the dark theme it
        // is darker than the window.
        QCOMPARE(light.appBarBackground, QColor(0xF1, 0xF3, 0xF7));
        QCOMPARE(dark.appBarBackground, QColor(0x1E, 0x1F, 0x22));
        QCOMPARE(light.appBarForeground, AppTheme::color(light.scheme.onSurface));
        QCOMPARE(dark.appBarForeground, AppTheme::color(dark.scheme.onSurface));
        // The palette has to repeat the scheme, because widgets drawn from QPalette would
        // otherwise not match those drawn from the style sheet.
        for (const AppTheme *theme : {&light, &dark}) {
            QCOMPARE(theme->palette.color(QPalette::Window), theme->windowBackground);
            QCOMPARE(theme->palette.color(QPalette::Highlight), AppTheme::color(defaultAccent));
            QCOMPARE(theme->palette.color(QPalette::HighlightedText), AppTheme::color(theme->scheme.onPrimary));
            QCOMPARE(theme->font.family(), QStringLiteral("Roboto"));
        }
    }

    void styleSheetIsCompleteAndFollowsTheScheme()
    {
        // The two themes use different accents, so each sheet is searched for its own colours and
        // cannot pass on a shared value.
        const AppTheme light = AppThemes::light(defaultAccent);
        const AppTheme dark = AppThemes::dark(0xFF7C3AED);
        for (const AppTheme *theme : {&light, &dark}) {
            // Every placeholder was filled.
            QVERIFY2(!theme->styleSheet.contains(QRegularExpression(QStringLiteral("%[A-Za-z]+%"))),
                     qPrintable(theme->styleSheet));
            // Spelled as Qt writes it, in lower case with alpha first: 0xFF7C3AED becomes
            // #ff7c3aed. The sheet must use the same spelling for the search to succeed.
            const QString primary = AppTheme::color(theme->scheme.primary).name(QColor::HexArgb);
            const QString container = AppTheme::color(theme->scheme.primaryContainer).name(QColor::HexArgb);
            QVERIFY(theme->styleSheet.contains(primary));
            QVERIFY(theme->styleSheet.contains(container));
        }
        QVERIFY(light.styleSheet != dark.styleSheet);
    }

    void bundledFontsAreRegistered()
    {
        // Compiled in, not looked up on the system.
        const QStringList families = loadBundledFonts();
        // The :/ prefix reads from Qt's resource system, so this fails if the font was not built
        // into the program.
        QVERIFY(QFile::exists(QStringLiteral(":/fonts/Roboto-Regular.ttf")));
        QVERIFY2(families.contains(QStringLiteral("Roboto")), qPrintable(families.join(u',')));
        QVERIFY2(families.contains(MaterialIcons::family()), qPrintable(families.join(u',')));
        QVERIFY(QFile::exists(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf")));
        // QFontInfo reports the font that was really matched, whereas QFont::family() only repeats
        // the name asked for. A missing font would show up here as a substitute.
        QCOMPARE(QFontInfo(AppTypography::font(AppTypography::Style::bodyMedium)).family(), QStringLiteral("Roboto"));
        QCOMPARE(QFontInfo(MaterialIcons::font(16)).family(), MaterialIcons::family());
    }

    void applyingPutsTheThemeOnTheWholeApplication()
    {
        QWidget window;
        auto *child = new QLabel(QStringLiteral("текст"), &window);
        // The controller is given the window only; the label below must find its theme through
        // that window.
        ThemeController controller(&window);
        QSignalSpy changed(&controller, &ThemeController::themeChanged);

        controller.apply(ThemeMode::light, defaultAccent);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0xF1, 0xF3, 0xF7));
        QCOMPARE(qApp->styleSheet(), controller.theme().styleSheet);
        QCOMPARE(QApplication::font().family(), QStringLiteral("Roboto"));
        // The tooltip delay is a style hint, not a style sheet property, so the application's
        // style has to supply it.
        QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), AppTheme::toolTipDelayMs);
        QCOMPARE(ThemeScope::of(child).scheme, AppColorSchemes::light(defaultAccent));
        // Widgets take a new application palette from the event loop.
        QTRY_COMPARE(child->palette().color(QPalette::WindowText), AppTheme::color(0xFF0F172A));

        // The same theme again changes nothing.
        controller.apply(ThemeMode::light, defaultAccent);
        // Still 1: applying an equal theme must not emit, or every listener would rebuild for
        // nothing.
        QCOMPARE(changed.count(), 1);

        controller.apply(ThemeMode::dark, 0xFF7C3AED);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(ThemeScope::of(child).scheme, AppColorSchemes::dark(0xFF7C3AED));
        QTRY_COMPARE(child->palette().color(QPalette::WindowText), AppTheme::color(0xFFE6E8EB));

        // Following the system: the desktop was dark when the program started.
        controller.apply(ThemeMode::system, 0xFF7C3AED);
        // System resolves to dark and the accent is the same, so the resulting theme equals the
        // current one and no signal is sent. The mode is still recorded, as the next check shows.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(controller.mode(), ThemeMode::system);
        // The application palette has been through a light and a dark theme by now; the answer
        // still comes from the brightness read at the start.
        QCOMPARE(ThemeController::resolve(ThemeMode::system), Brightness::dark);
    }

    void widgetsWithoutScopeFallBackByPalette()
    {
        // With no controller around, the only clue is the widget's own palette. It is set
        // explicitly here, so themes left on the application by earlier tests do not matter.
        QWidget orphan;
        QPalette darkPalette;
        darkPalette.setColor(QPalette::Window, QColor(0x2B, 0x2D, 0x31));
        orphan.setPalette(darkPalette);
        QVERIFY(ThemeScope::of(&orphan).isDark());
        QPalette lightPalette;
        lightPalette.setColor(QPalette::Window, QColor(0xF1, 0xF3, 0xF7));
        // The second palette must change the answer on the same widget, so the first guess may not
        // be remembered.
        orphan.setPalette(lightPalette);
        QVERIFY(!ThemeScope::of(&orphan).isDark());
    }

    void changeOnShownWindowCrossFades()
    {
        QWidget window;
        window.resize(400, 300);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(new QPushButton(QStringLiteral("Кнопка"), &window));
        ThemeController controller(&window);
        controller.apply(ThemeMode::light, defaultAccent);
        QVERIFY(window.findChild<ThemeCrossFade *>() == nullptr); // nothing shown yet, nothing to fade
        window.show();
        // The fade needs a window that is really on screen, and show() only asks for that; the
        // exposure arrives later through the event loop.
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        controller.apply(ThemeMode::dark, defaultAccent);
        // Looked up right after apply(), so the layer must be created within the call and not
        // queued.
        auto *fade = window.findChild<ThemeCrossFade *>();
        QVERIFY(fade != nullptr);
        // The layer covers the whole window, so without this attribute it would swallow clicks
        // until the fade ended.
        QVERIFY(fade->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(fade->geometry(), window.rect());
        QTRY_VERIFY(fade->progress() > 0);
        // The layer has to remove itself when done. The longer timeout leaves room for the
        // animation on a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(window.findChild<ThemeCrossFade *>() == nullptr, 3000);

        // A change while a fade runs folds it into the new one: one layer at a time.
        controller.apply(ThemeMode::light, defaultAccent);
        // The window was dark, so light and then dark are two real changes; repeating the current
        // theme would start no fade.
        controller.apply(ThemeMode::dark, defaultAccent);
        // Counted before the event loop runs again. A first layer that was merely scheduled for
        // deletion would still be a child here and make the count 2.
        QCOMPARE(window.findChildren<ThemeCrossFade *>().size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(window.findChild<ThemeCrossFade *>() == nullptr, 3000);
    }
};

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
