#include "core/theme/AppColorSchemes.h"
#include "ui/effects/ThemeCrossFade.h"
#include "ui/theme/AppThemes.h"
#include "ui/theme/BundledFonts.h"
#include "ui/theme/ThemeController.h"
#include "ui/theme/ThemeScope.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>

using namespace quorvel;
using namespace quorvel::ui;

class TestTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void crossFadeRunsAndRemovesItself()
    {
        QWidget window;
        window.resize(400, 300);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(new QPushButton(QStringLiteral("Кнопка"), &window));
        ThemeController controller(&window);
        controller.apply(ThemeMode::light, AppColorSchemes::defaultAccent);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        controller.apply(ThemeMode::dark, AppColorSchemes::defaultAccent);
        auto *fade = window.findChild<ThemeCrossFade *>();
        QVERIFY(fade != nullptr);
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY(fade->progress() > 0);
        QTRY_VERIFY_WITH_TIMEOUT(window.findChild<ThemeCrossFade *>() == nullptr, 3000);
        qInfo("fade gone after %lld ms", clock.elapsed());

        (void)window.grab();
        QTest::qWait(100);
        controller.apply(ThemeMode::light, AppColorSchemes::defaultAccent);
        fade = window.findChild<ThemeCrossFade *>();
        QVERIFY(fade != nullptr);
        clock.restart();
        QTRY_VERIFY_WITH_TIMEOUT(window.findChild<ThemeCrossFade *>() == nullptr, 3000);
        qInfo("second fade gone after %lld ms", clock.elapsed());
    }
};

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
