/*
 * Drives the update dialog, the settings footer and the title bar indicator through hand-made
 * update states and checks what the user would see. The helpers build a state, a service that
 * stays offline and a window to hold the widget; a test then pushes the state in with setState and
 * reads back texts, visibility and animation values. Table-driven tests cover the phases one by
 * one, while the others follow sequences such as fades, hover, clicks and a failed install.
 * Because setState changes the widget and not the service, the two can disagree, and some tests
 * depend on that.
 */
#include "../../ShellFixture.h"
#include "core/services/update/AppVersion.h"
#include "core/services/update/UpdateService.h"
#include "core/ui_state/SnackBarCenter.h"
#include "ui/dialogs/BlurDialog.h"
#include "ui/features/settings/update/AuthorFooter.h"
#include "ui/features/settings/update/UpdateBlinkIcon.h"
#include "ui/features/settings/update/UpdateCheckLoader.h"
#include "ui/features/settings/update/UpdateDialog.h"
#include "ui/features/settings/update/UpdateErrorIcon.h"
#include "ui/features/settings/update/UpdateNoteLine.h"
#include "ui/features/settings/update/UpdateNotes.h"
#include "ui/features/settings/update/UpdateProgressBar.h"
#include "ui/features/settings/update/UpdateStatusBlock.h"
#include "ui/shell/QuorvelApp.h"
#include "ui/titlebar/TitleBarActions.h"
#include "ui/titlebar/UpdateIndicator.h"
#include "ui/titlebar/WindowsTitleBar.h"

#include <QLabel>
#include <algorithm>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolTip>
#include <QTest>

using namespace quorvel;
using namespace quorvel::ui;

// The test tables carry UpdateState in their columns, which needs it known to Qt's meta-type
// system. The macro has to stand outside any namespace and ahead of the first addColumn that names
// the type.
Q_DECLARE_METATYPE(quorvel::UpdateState)

namespace {

// A service that never reaches a server: no key, no version, so every check is skipped and its
// state stays idle unless a test shows another one.
std::unique_ptr<UpdateService> offlineService(const QTemporaryDir &dir, bool fromMsixPackage = false)
{
    // Both hooks are coroutines that return without suspending, and they capture nothing, so no
    // test object has to stay alive for their sake.
    UpdateServiceHooks hooks;
    hooks.resolveKey = []() -> QCoro::Task<QString> { co_return QString(); };
    hooks.loadVersion = []() -> QCoro::Task<QString> { co_return QString(); };
    auto checker = std::make_unique<UpdateChecker>(QStringLiteral("http://127.0.0.1:9"), QStringList(),
                                                   QStringLiteral("0123456789abcdef0123456789abcdef"));
    // The downloads folder lies inside the caller's temporary directory, which is deleted together
    // with its QTemporaryDir. Declare the directory before the service so that it is destroyed
    // after it.
    return std::make_unique<UpdateService>(std::move(checker),
                                           UpdateDownloadsFolder(dir.filePath(QStringLiteral("updates"))),
                                           fromMsixPackage, std::move(hooks));
}

// The two version numbers stay different even when hasUpdate is false. That lets a test show that
// the wording follows the flag and not a comparison of versions.
UpdateInfo release(bool hasUpdate = true, QString notes = QStringLiteral("- быстрее поиск"))
{
    UpdateInfo info;
    info.currentVersion = QStringLiteral("1.3.2");
    info.latestVersion = QStringLiteral("1.4.0");
    info.hasUpdate = hasUpdate;
    info.notes = std::move(notes);
    info.assetName = QStringLiteral("ferl-setup-1.4.0.exe");
    info.assetUrl = QUrl(QStringLiteral("https://example.invalid/ferl-setup-1.4.0.exe"));
    // The download rows use this same number as their total: 3072000 / 1048576 is 2.93, which
    // appears on screen as 2.9.
    info.size = 3072000;
    return info;
}

// Leaving out the second argument gives the state a complete release; pass std::nullopt for a
// state that knows of no release.
UpdateState inPhase(UpdatePhase phase, std::optional<UpdateInfo> info = release())
{
    return UpdateState(phase, std::move(info));
}

// Either count may be std::nullopt: without a total no share can be worked out, and without a
// received count there is no amount to print.
UpdateState downloading(std::optional<qint64> received, std::optional<qint64> total)
{
    return inPhase(UpdatePhase::downloading).withBytes(received, total);
}

// A failed download is the available phase with an error attached, not the error phase. The error
// phase is what the tests use for a failed check.
UpdateState failedDownload(UpdateDownloadError error)
{
    return inPhase(UpdatePhase::available).withDownloadError(error);
}

// Written out in full so the ordinary wording is pinned. The packaged row takes its text from
// UpdateStatusBlock instead, so that row checks that the dialog shows the text, not how it is
// worded.
const QString readyText =
    QStringLiteral("Приложение закроется на несколько секунд и откроется уже новой версией. Данные сохранятся.");

// A window that holds a widget under test at a usable size.
struct Window
{
    QWidget widget;
    // Takes ownership: the content becomes a child of the member widget and is deleted with it
    // when the Window leaves scope. Anything the content points to must therefore be declared
    // before the Window.
    explicit Window(QWidget *content, QSize size = {520, 600})
    {
        // Has to come before show(). A child given to a parent that is already visible stays
        // hidden until it is shown itself, and the visibility checks would then fail.
        content->setParent(&widget);
        widget.resize(size);
        // There is no layout in the holder, so the content is given the window's size by hand.
        content->resize(size);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }
};

// A widget that was not built counts the same as a hidden one. isVisible() also needs every
// ancestor to be visible, so this is true just for widgets inside a window that has been shown.
bool shown(const QWidget *widget)
{
    return widget != nullptr && widget->isVisible();
}

QString versionManifest(const QTemporaryDir &dir, const QString &version)
{
    const QString path = dir.filePath(QStringLiteral("version.yaml"));
    QFile file(path);
    // If the file can't be opened, the path is still returned with nothing written to it. On
    // success the QFile closes as the function returns, so the text is on disk before the caller
    // uses the path.
    if (file.open(QIODevice::WriteOnly)) {
        file.write("version: " + version.toUtf8() + "\n");
    }
    return path;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table for the slot
// of the same name. The tests build their own widgets, so m_notices is the one object they share;
// a test that inspects notices should bring its own center.
class TestUpdatePresentation : public QObject
{
    Q_OBJECT

    // Where the dialogs made directly by the tests report.
    SnackBarCenter m_notices;

private Q_SLOTS:
    // A row lists what the whole dialog should show for one state. Values are streamed in the
    // order of the columns, so a new column means a new value at the same place in every row.
    void dialogFollowsEachPhase_data()
    {
        QTest::addColumn<UpdateState>("state");
        QTest::addColumn<bool>("fromMsix");
        QTest::addColumn<QString>("installText");
        QTest::addColumn<bool>("installEnabled");
        QTest::addColumn<QString>("errorText"); // empty: no error row
        QTest::addColumn<bool>("retry");
        QTest::addColumn<QString>("progressText"); // empty: no amount under the bar
        QTest::addColumn<bool>("progressShown");
        QTest::addColumn<QString>("readyText"); // empty: no ready text

        const QString now = QStringLiteral("Обновить сейчас");
        const QString busy = QStringLiteral("Скачивается...");
        // The button already carries its normal text here but stays disabled, since a known
        // release is not yet a downloaded installer. Just the two ready rows expect it enabled.
        QTest::newRow("available") << inPhase(UpdatePhase::available) << false << now << false << QString()
                                   << false << QString() << false << QString();
        QTest::newRow("available after a network failure")
            << failedDownload(UpdateDownloadError::network) << false << now << false
            << QStringLiteral("Нет подключения к интернету.") << true << QString() << false << QString();
        // Unlike the network failure, this error brings no retry button: the message asks the user
        // to come back later.
        QTest::newRow("available, installer not published")
            << failedDownload(UpdateDownloadError::missingAsset) << false << now << false
            << QStringLiteral("Файл установщика пока не опубликован. Попробуйте позже.") << false << QString()
            << false << QString();
        // 1536000 / 1048576 is 1.46 and 3072000 / 1048576 is 2.93, so with one decimal the label
        // reads 1.5 of 2.9.
        QTest::newRow("downloading half way")
            << downloading(1536000, 3072000) << false << busy << false << QString() << false
            << QStringLiteral("1.5 МБ / 2.9 МБ") << true << QString();
        // With no total the label gives just the received amount, 2048 / 1024 = 2.0, and the bar
        // is expected to run without a definite position.
        QTest::newRow("downloading, size unknown") << downloading(2048, std::nullopt) << false << busy << false
                                                   << QString() << false << QStringLiteral("2.0 КБ") << true
                                                   << QString();
        // The bar appears as soon as the phase begins, before there is an amount to put under it.
        QTest::newRow("downloading, nothing yet") << downloading(std::nullopt, std::nullopt) << false << busy
                                                  << false << QString() << false << QString() << true << QString();
        QTest::newRow("ready") << inPhase(UpdatePhase::ready) << false << now << true << QString() << false
                               << QString() << false << readyText;
        QTest::newRow("ready, packaged copy")
            << inPhase(UpdatePhase::ready) << true << now << true << QString() << false << QString() << false
            << UpdateStatusBlock::readyText(true);
        // Once the install has begun the button is locked against a second press, while the text
        // about the app closing stays in view.
        QTest::newRow("installing") << inPhase(UpdatePhase::installing) << false << now << false << QString()
                                    << false << QString() << false << readyText;
        // The dialog stays quiet about a failed check: no error row and no retry. The footer table
        // is where that phase gets its icon and button.
        QTest::newRow("check failed") << inPhase(UpdatePhase::error) << false << now << false << QString() << false
                                      << QString() << false << QString();
    }
    void dialogFollowsEachPhase()
    {
        QFETCH(UpdateState, state);
        QFETCH(bool, fromMsix);
        QFETCH(QString, installText);
        QFETCH(bool, installEnabled);
        QFETCH(QString, errorText);
        QFETCH(bool, retry);
        QFETCH(QString, progressText);
        QFETCH(bool, progressShown);
        // Within this function the fetched column hides the file-level constant of the same name,
        // so the checks below compare with the row's value.
        QFETCH(QString, readyText);

        QTemporaryDir dir;
        const std::unique_ptr<UpdateService> service = offlineService(dir, fromMsix);
        // The dialog stands in a plain window and not in a BlurDialog, so its closer is built on a
        // null pointer.
        auto *dialog = new UpdateDialog(service.get(), m_notices, BlurDialogCloser<bool>(nullptr));
        // Declared after the service, hence destroyed first: the dialog is deleted while the
        // service it was given still exists.
        Window window(dialog);
        // Replaces whatever the dialog took from the idle service, so the row's state alone
        // decides what is checked below.
        dialog->setState(state);

        QCOMPARE(dialog->installButton()->text(), installText);
        QCOMPARE(dialog->installButton()->isEnabled(), installEnabled);
        QCOMPARE(dialog->laterButton()->text(), QStringLiteral("Позже"));
        auto *error = dialog->findChild<QLabel *>(QStringLiteral("updateStatusErrorText"));
        // An empty expected text means the row must be hidden. When a text is expected, this
        // comparison also proves the label exists, because a failure leaves the test before the
        // pointer is used.
        QCOMPARE(shown(error), !errorText.isEmpty());
        if (!errorText.isEmpty()) {
            QCOMPARE(error->text(), errorText);
        }
        QCOMPARE(shown(dialog->findChild<QPushButton *>(QStringLiteral("updateRetryButton"))), retry);
        auto *bar = dialog->findChild<UpdateProgressBar *>();
        QCOMPARE(shown(bar), progressShown);
        if (progressShown) {
            QCOMPARE(bar->progress(), state.progress());
            // The bar has a definite position exactly when the state can give a progress value.
            // The row with 1536000 of 3072000 has one; a row without a total runs indeterminate.
            QCOMPARE(bar->isIndeterminateRunning(), !state.progress().has_value());
        }
        auto *amount = dialog->findChild<QLabel *>(QStringLiteral("updateProgressLabel"));
        QCOMPARE(shown(amount), !progressText.isEmpty());
        if (!progressText.isEmpty()) {
            QCOMPARE(amount->text(), progressText);
        }
        auto *ready = dialog->findChild<QLabel *>(QStringLiteral("updateStatusReady"));
        QCOMPARE(shown(ready), !readyText.isEmpty());
        if (!readyText.isEmpty()) {
            QCOMPARE(ready->text(), readyText);
        }
        QVERIFY(dialog->height() <= UpdateDialog::maxHeight);
        QVERIFY(dialog->sizeHint().width() <= UpdateDialog::maxWidth);
    }

    void dialogTitleAndSubtitle_data()
    {
        QTest::addColumn<UpdateState>("state");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle"); // empty: hidden
        QTest::newRow("newer version") << inPhase(UpdatePhase::ready) << QStringLiteral("Обновление v1.4.0")
                                       << QStringLiteral("Сейчас установлена v1.3.2, новая — v1.4.0.");
        // The release still names 1.3.2 and 1.4.0, yet hasUpdate is false. The flag alone has to
        // switch the subtitle from the version line to the one about the new way of installing.
        QTest::newRow("same version, moved to the installer")
            << inPhase(UpdatePhase::ready, release(false)) << QStringLiteral("Обновление v1.4.0")
            << QStringLiteral("Переход на новый способ установки и обновления.");
        // Without a release the title keeps its prefix with no number after it, and the subtitle
        // is hidden instead of showing blank versions.
        QTest::newRow("no release info") << inPhase(UpdatePhase::idle, std::nullopt) << QStringLiteral("Обновление v")
                                         << QString();
    }
    void dialogTitleAndSubtitle()
    {
        QFETCH(UpdateState, state);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        // No service is needed here: the dialog accepts a null one, and setState supplies
        // everything these checks read.
        auto *dialog = new UpdateDialog(nullptr, m_notices, BlurDialogCloser<bool>(nullptr));
        Window window(dialog);
        dialog->setState(state);
        QCOMPARE(dialog->titleLabel()->text(), title);
        QCOMPARE(dialog->subtitleLabel()->isVisible(), !subtitle.isEmpty());
        if (!subtitle.isEmpty()) {
            QCOMPARE(dialog->subtitleLabel()->text(), subtitle);
        }
    }

    // The sample has five raw lines and must give four entries: the empty line is dropped, spaces
    // around a line are trimmed, and both "-" and "*" start a bullet. So "  * новое меню  "
    // becomes a bullet holding just "новое меню".
    void dialogShowsReleaseNotes()
    {
        auto *dialog = new UpdateDialog(nullptr, m_notices, BlurDialogCloser<bool>(nullptr));
        Window window(dialog);
        dialog->setState(inPhase(
            UpdatePhase::ready,
            release(true, QStringLiteral("## Исправления\n- ошибка при копировании\n\n  * новое меню  \nПросто текст"))));
        const QList<UpdateNoteLine *> lines = dialog->notes()->lines();
        QCOMPARE(lines.size(), 4);
        const QList<std::pair<ReleaseNoteLine::Kind, QString>> expected = {
            {ReleaseNoteLine::Kind::heading, QStringLiteral("Исправления")},
            {ReleaseNoteLine::Kind::bullet, QStringLiteral("ошибка при копировании")},
            {ReleaseNoteLine::Kind::bullet, QStringLiteral("новое меню")},
            {ReleaseNoteLine::Kind::text, QStringLiteral("Просто текст")},
        };
        for (int i = 0; i < lines.size(); ++i) {
            QCOMPARE(lines.at(i)->line().kind, expected.at(i).first);
            QCOMPARE(lines.at(i)->textLabel()->text(), expected.at(i).second);
            // Marks are shown as written, never read as markup.
            QCOMPARE(lines.at(i)->textLabel()->textFormat(), Qt::PlainText);
        }
        QVERIFY(lines.at(0)->textLabel()->font().bold());
        // The bullet sign is a label of its own, which is why the text label holds the line
        // without its mark. Plain text must not have that extra label.
        QVERIFY(lines.at(1)->findChild<QLabel *>(QStringLiteral("updateNoteBullet")) != nullptr);
        QVERIFY(lines.at(3)->findChild<QLabel *>(QStringLiteral("updateNoteBullet")) == nullptr);
        QVERIFY(dialog->notes()->emptyLabel() == nullptr);
        // Lines appear in the order of the notes.
        QVERIFY(lines.at(0)->y() < lines.at(1)->y() && lines.at(2)->y() < lines.at(3)->y());

        // Notes of blank lines only, or none at all, say that nothing was attached.
        for (const QString &blank : {QStringLiteral(" \n\t\n"), QString()}) {
            // The same dialog is reused on purpose: the four earlier lines must disappear when the
            // new notes turn out blank. The list is fetched again rather than reusing the old
            // pointers.
            dialog->setState(inPhase(UpdatePhase::ready, release(true, blank)));
            QVERIFY(dialog->notes()->lines().isEmpty());
            QVERIFY(dialog->notes()->emptyLabel() != nullptr);
            QCOMPARE(dialog->notes()->emptyLabel()->text(), QStringLiteral("Описание изменений не приложено."));
        }
    }

    // Eighty bullets are far more than the dialog's height limit can hold, so the limit has to be
    // kept by scrolling.
    void longNotesScrollInsideTheDialog()
    {
        QString notes;
        for (int i = 0; i < 80; ++i) {
            notes += QStringLiteral("- пункт номер %1 в длинном списке изменений\n").arg(i);
        }
        QWidget host;
        host.resize(900, 900);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The coroutine runs up to its first wait during the call, so the dialog can be found
        // right afterwards. The task is kept until the end of the test and, being declared later,
        // goes before the host.
        QCoro::Task<void> task = showUpdateDialog(&host, nullptr, m_notices);
        auto *dialog = host.findChild<UpdateDialog *>();
        QVERIFY(dialog != nullptr);
        dialog->setState(inPhase(UpdatePhase::ready, release(true, notes)));
        QTRY_VERIFY(dialog->isVisible());
        // The size settles while events are processed, hence the retry. The lower bound of 300
        // rules out a dialog that meets the limit just because its notes collapsed.
        QTRY_VERIFY(dialog->height() <= UpdateDialog::maxHeight && dialog->height() > 300);
        QVERIFY(dialog->width() <= UpdateDialog::maxWidth);
        QVERIFY(dialog->notes()->scrollArea()->isVisible());
        // The buttons stay on the dialog; the notes scroll instead.
        QVERIFY(dialog->installButton()->geometry().bottom() <= dialog->height());
    }

    void failedInstallKeepsTheDialogAndTellsTheUser()
    {
        QTemporaryDir dir;
        const std::unique_ptr<UpdateService> service = offlineService(dir);
        // A separate center, so the search for the failure message can't be met by a notice from
        // another test.
        SnackBarCenter center;
        QWidget host;
        host.resize(900, 700);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        bool closed = false;
        // Wraps the dialog in a coroutine that raises a flag once the awaited task ends. The
        // pointers are passed as parameters, not captured, because parameters are kept in the
        // coroutine's own frame across the wait.
        const auto open = [](QWidget *on, UpdateService *updates, SnackBarCenter *notices,
                             bool *done) -> QCoro::Task<void> {
            QCoro::Task<void> dialog = showUpdateDialog(on, updates, *notices);
            co_await std::move(dialog);
            *done = true;
        };
        // The returned task is dropped; the test counts on the coroutine carrying on without it
        // and setting the flag after the dialog closes.
        open(&host, service.get(), &center, &closed);
        auto *layer = host.findChild<BlurDialog *>();
        QVERIFY(layer != nullptr);
        QCOMPARE(layer->accessibleName(), QStringLiteral("Доступно обновление"));
        auto *dialog = host.findChild<UpdateDialog *>();
        QVERIFY(dialog != nullptr);
        QTRY_VERIFY(dialog->isVisible());

        // The dialog shows a ready installer, but the service has none to start.
        dialog->setState(inPhase(UpdatePhase::ready));
        QVERIFY(dialog->installButton()->isEnabled());
        QTest::mouseClick(dialog->installButton(), Qt::LeftButton);
        // Holds the state object and not a copy of its value, so each retry below reads the
        // notices as they are at that moment.
        const SnackUiStateValue &notices = center.state();
        QTRY_VERIFY(std::any_of(notices.value().autoItems.cbegin(), notices.value().autoItems.cend(),
                                [](const SnackUiAutoItem &item) {
                                    return item.message == QStringLiteral("Не удалось запустить установку обновления.");
                                }));
        // The failure must leave the dialog open so the user can read it and decide. The service
        // is also still idle, so the failed start did not move it to another phase.
        QVERIFY(!layer->isClosing());
        QCOMPARE(service->state().phase(), UpdatePhase::idle);

        // Closing by the other button ends the awaited task, which shows that the earlier failure
        // left the dialog able to finish normally.
        QTest::mouseClick(dialog->laterButton(), Qt::LeftButton);
        QTRY_VERIFY(closed);
    }

    void titleBarIndicatorOpensTheDialogOverThePage()
    {
        test::ShellFixture fixture;
        QuorvelApp app(*fixture.services);
        app.resize(1000, 700);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        UpdateIndicator *indicator = app.titleBar()->actions()->updateIndicator();
        // Sets the indicator alone, which makes it visible and clickable. The service stays idle,
        // and the checks after the click use that difference.
        indicator->setState(inPhase(UpdatePhase::ready));
        QVERIFY(indicator->isVisible());
        QTest::mouseClick(indicator, Qt::LeftButton);
        UpdateDialog *dialog = nullptr;
        // The assignment is repeated on every retry, so the pointer is filled as soon as the
        // dialog turns up. Searching below the page host also proves where it was placed.
        QTRY_VERIFY((dialog = app.pageHost()->findChild<UpdateDialog *>()) != nullptr);
        auto *layer = app.pageHost()->findChild<BlurDialog *>();
        QVERIFY(layer != nullptr);
        QCOMPARE(layer->accessibleName(), QStringLiteral("Доступно обновление"));
        // The dialog reads the root's own service: idle, nothing to install yet.
        QCOMPARE(fixture.services->updates()->state().phase(), UpdatePhase::idle);
        // Had the dialog taken its state from the indicator, the button would be enabled. Disabled
        // means it follows the service.
        QVERIFY(!dialog->installButton()->isEnabled());
        QTest::mouseClick(dialog->laterButton(), Qt::LeftButton);
        // The dialog is looked up afresh because the old pointer may no longer be valid once the
        // layer has closed.
        QTRY_VERIFY(app.pageHost()->findChild<UpdateDialog *>() == nullptr);
    }

    void footerFollowsEachPhase_data()
    {
        QTest::addColumn<UpdateState>("state");
        QTest::addColumn<bool>("blink");
        QTest::addColumn<bool>("errorIcon");
        QTest::addColumn<QString>("checkButton"); // empty: no button
        QTest::addColumn<bool>("loader");
        // An empty string is a third case: the progress area is shown, but its text is hidden
        // because there is no amount yet.
        QTest::addColumn<QString>("progress"); // "-": no progress area

        const QString check = QStringLiteral("Проверить обновления");
        QTest::newRow("idle") << UpdateState() << false << false << check << false << QStringLiteral("-");
        QTest::newRow("checking") << inPhase(UpdatePhase::checking, std::nullopt) << false << false << QString()
                                  << true << QStringLiteral("-");
        QTest::newRow("up to date") << inPhase(UpdatePhase::upToDate) << false << false << check << false
                                    << QStringLiteral("-");
        QTest::newRow("error") << inPhase(UpdatePhase::error, std::nullopt) << false << true
                               << QStringLiteral("Повторить") << false << QStringLiteral("-");
        // From here to the end of the table the blinking icon takes over from the check button,
        // because a release is already known.
        QTest::newRow("available") << inPhase(UpdatePhase::available) << true << false << QString() << false
                                   << QStringLiteral("-");
        // The footer adds a percentage, 1536000 / 3072000 = 50%, and uses Latin unit names where
        // the dialog uses Cyrillic ones.
        QTest::newRow("downloading") << downloading(1536000, 3072000) << true << false << QString() << false
                                     << QStringLiteral("1.5 MB / 2.9 MB (50%)");
        QTest::newRow("downloading, size unknown") << downloading(1536000, std::nullopt) << true << false
                                                   << QString() << false << QStringLiteral("1.5 MB");
        // A total of zero is handled like an unknown one: the footer prints the received 10 bytes
        // and no percentage, which would mean dividing by zero.
        QTest::newRow("downloading, total zero") << downloading(10, 0) << true << false << QString() << false
                                                 << QStringLiteral("10 B");
        QTest::newRow("downloading, nothing yet") << downloading(std::nullopt, std::nullopt) << true << false
                                                  << QString() << false << QString();
        QTest::newRow("ready") << inPhase(UpdatePhase::ready) << true << false << QString() << false
                               << QStringLiteral("-");
        QTest::newRow("installing") << inPhase(UpdatePhase::installing) << true << false << QString() << false
                                    << QStringLiteral("-");
    }
    void footerFollowsEachPhase()
    {
        QFETCH(UpdateState, state);
        QFETCH(bool, blink);
        QFETCH(bool, errorIcon);
        QFETCH(QString, checkButton);
        QFETCH(bool, loader);
        QFETCH(QString, progress);

        auto *footer = new AuthorFooter(AuthorFooterInputs{});
        Window window(footer, {420, 200});
        // From idle first, so the change is a real one with its fades.
        footer->setState(state);
        // Checked without waiting: a fade may still be running, but the widgets must already have
        // their new visibility when setState returns.
        QCOMPARE(shown(footer->blinkIcon()), blink);
        QCOMPARE(shown(footer->errorIcon()), errorIcon);
        QCOMPARE(shown(footer->checkButton()), !checkButton.isEmpty());
        if (!checkButton.isEmpty()) {
            QCOMPARE(footer->checkButton()->text(), checkButton);
        }
        QCOMPARE(shown(footer->checkLoader()), loader);
        if (loader) {
            QVERIFY(footer->checkLoader()->isSpinning());
        }
        const bool progressShown = progress != QStringLiteral("-");
        QCOMPARE(shown(footer->progressArea()), progressShown);
        if (progressShown) {
            QCOMPARE(footer->progressBar()->width(), AuthorFooter::progressWidth);
            QCOMPARE(footer->progressBar()->progress(), state.progress());
            QCOMPARE(shown(footer->progressText()), !progress.isEmpty());
            if (!progress.isEmpty()) {
                QCOMPARE(footer->progressText()->text(), progress);
            }
        }
    }

    void footerCrossFadesItsAction()
    {
        auto *footer = new AuthorFooter(AuthorFooterInputs{});
        Window window(footer, {420, 200});
        // Looks the ghost up by name each time and keeps no pointer, since the label is removed
        // when its fade ends.
        const auto ghost = [footer] { return footer->findChild<QLabel *>(QStringLiteral("authorFooterActionGhost")); };
        QVERIFY(ghost() == nullptr);
        footer->setState(inPhase(UpdatePhase::checking, std::nullopt));
        // The button leaves as a fading picture over the loader, and is gone after the fade.
        QVERIFY(ghost() != nullptr);
        QVERIFY(ghost()->isVisible());
        QVERIFY(footer->checkLoader()->isVisible());
        QTRY_VERIFY(ghost() == nullptr);
        // The same state again changes nothing; a new button text does.
        footer->setState(inPhase(UpdatePhase::checking, std::nullopt));
        QVERIFY(ghost() == nullptr);
        // Waiting out this fade matters for the next step: otherwise the ghost found there could
        // be left over from this change.
        footer->setState(inPhase(UpdatePhase::error, std::nullopt));
        QTRY_VERIFY(ghost() == nullptr);
        // Both phases show the check button, so its text is the one thing in the action that
        // changes, and that alone must start a fade.
        footer->setState(inPhase(UpdatePhase::upToDate));
        QVERIFY(ghost() != nullptr);
        QCOMPARE(footer->checkButton()->text(), QStringLiteral("Проверить обновления"));
    }

    void footerProgressFadesOutWhenTheDownloadEnds()
    {
        auto *footer = new AuthorFooter(AuthorFooterInputs{});
        Window window(footer, {420, 200});
        footer->setState(downloading(100, 200));
        QVERIFY(footer->progressArea()->isVisible());
        footer->setState(inPhase(UpdatePhase::ready));
        // Still fading right after the change, gone once the fade is over.
        QVERIFY(footer->progressArea()->isVisible());
        QTRY_VERIFY(!footer->progressArea()->isVisible());
        // Back to downloading before a fade ends shows the area again.
        footer->setState(downloading(150, 200));
        // The three changes follow each other without running the event loop, so the fade-out is
        // interrupted before it can finish.
        footer->setState(inPhase(UpdatePhase::available));
        footer->setState(downloading(160, 200));
        // Waits 100 ms beyond the full fade, long enough for a leftover hide from the interrupted
        // fade to strike if it had not been cancelled.
        QTest::qWait(AuthorFooter::progressFadeMs + 100);
        QVERIFY(footer->progressArea()->isVisible());
    }

    void blinkPausesInTheBackground()
    {
        auto *footer = new AuthorFooter(AuthorFooterInputs{});
        Window window(footer, {420, 200});
        footer->setState(inPhase(UpdatePhase::available));
        UpdateBlinkIcon *icon = footer->blinkIcon();
        QVERIFY(icon->isVisible());
        QVERIFY(icon->isForeground());
        QVERIFY(icon->isAnimating());
        QCOMPARE(icon->toolTip(), QStringLiteral("Доступно обновление"));
        // While it runs, it pulses within its bounds.
        QTest::qWait(UpdateBlinkIcon::halfPeriodMs / 2);
        QVERIFY(icon->currentOpacity() >= UpdateBlinkIcon::minOpacity - 1e-9 && icon->currentOpacity() < 1.0);
        QVERIFY(icon->currentScale() >= UpdateBlinkIcon::minScale - 1e-9 &&
                icon->currentScale() <= UpdateBlinkIcon::maxScale + 1e-9);

        for (const Qt::ApplicationState background :
             {Qt::ApplicationInactive, Qt::ApplicationHidden, Qt::ApplicationSuspended}) {
            // The state is handed straight to the icon, so the test does not depend on which
            // window the system has in front. A paused icon must rest at full opacity and normal
            // scale, not freeze in mid-pulse.
            icon->setApplicationState(background);
            QVERIFY(!icon->isAnimating());
            QCOMPARE(icon->currentOpacity(), 1.0);
            QCOMPARE(icon->currentScale(), 1.0);
            icon->setApplicationState(Qt::ApplicationActive);
            QVERIFY(icon->isAnimating());
        }

        // Gone with its phase, it stops as well, and comes back running.
        footer->setState(inPhase(UpdatePhase::upToDate));
        QVERIFY(!icon->isVisible());
        QVERIFY(!icon->isAnimating());
        footer->setState(inPhase(UpdatePhase::ready));
        QVERIFY(icon->isAnimating());
        // Going to the background while hidden is remembered when it shows again.
        footer->setState(inPhase(UpdatePhase::upToDate));
        // The icon is hidden at this point, so there is no animation to stop. The value has to be
        // stored, or the icon would start pulsing in the background when the next phase shows it.
        icon->setApplicationState(Qt::ApplicationInactive);
        footer->setState(inPhase(UpdatePhase::ready));
        QVERIFY(!icon->isAnimating());
        QCOMPARE(icon->currentOpacity(), 1.0);
    }

    // The counters are captured by reference and outlive the footer, which is destroyed with the
    // window declared after them. Reading them after each click shows which handler ran.
    void footerActionsReachTheirHandlers()
    {
        int updateDialogs = 0;
        int checks = 0;
        int changelogs = 0;
        AuthorFooterInputs inputs;
        inputs.openUpdateDialog = [&updateDialogs] { ++updateDialogs; };
        inputs.runManualCheck = [&checks] { ++checks; };
        inputs.openChangelog = [&changelogs] { ++changelogs; };
        auto *footer = new AuthorFooter(inputs);
        Window window(footer, {420, 200});

        QTest::mouseClick(footer->checkButton(), Qt::LeftButton);
        QCOMPARE(checks, 1);
        QCOMPARE(footer->versionLink()->toolTip(), QStringLiteral("Список изменений"));
        QTest::mouseClick(footer->versionLink(), Qt::LeftButton);
        QCOMPARE(changelogs, 1);
        footer->setState(inPhase(UpdatePhase::ready));
        QTest::mouseClick(footer->blinkIcon(), Qt::LeftButton);
        QCOMPARE(updateDialogs, 1);
        // In the error phase the button has a different text but must still run the manual check:
        // checks goes from 1 to 2 while updateDialogs stays at 1.
        footer->setState(inPhase(UpdatePhase::error, std::nullopt));
        QTest::mouseClick(footer->checkButton(), Qt::LeftButton);
        QCOMPARE(checks, 2);
        QCOMPARE(updateDialogs, 1);
        QCOMPARE(footer->checkButton()->accessibleDescription(), AuthorFooter::checkHintText());
    }

    void checkButtonExplainsWhatACheckSends()
    {
        auto *footer = new AuthorFooter(AuthorFooterInputs{});
        Window window(footer, {420, 200});
        QPushButton *button = footer->checkButton();
        QVERIFY(button->isVisible());
        QTest::mouseMove(button, button->rect().center());
        // The delay should be measured from when the button has noticed the pointer, so that is
        // awaited first.
        QTRY_VERIFY(button->underMouse());
        // Not at once: only after the pointer has rested for a moment.
        QTest::qWait(AuthorFooter::checkHintDelayMs - 200);
        QVERIFY(!QToolTip::isVisible());
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Вместе с проверкой уходит случайный номер копии — для подсчёта "
                                                  "пользователей, без имени и данных компьютера."));
        // A point near the lower left corner of the 420 by 200 window, away from the button, so
        // the hint has to close.
        QTest::mouseMove(&window.widget, QPoint(2, 190));
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void contactLineNeedsAHandleAndALink()
    {
        auto *plain = new AuthorFooter(AuthorFooterInputs{});
        Window window(plain, {420, 200});
        QVERIFY(plain->findChild<QWidget *>(QStringLiteral("authorContact")) == nullptr);

        AuthorFooterInputs inputs;
        // Longer than the space allowed, so it has to be shortened at its end: the start stays
        // readable and the last character becomes an ellipsis, U+2026.
        inputs.contactHandle = QStringLiteral("@очень_длинное_имя_автора_которое_не_помещается_в_строку_подвала");
        inputs.contactUrl = QUrl(QStringLiteral("https://example.invalid/author"));
        auto *footer = new AuthorFooter(inputs);
        Window other(footer, {420, 200});
        auto *text = footer->findChild<QLabel *>(QStringLiteral("authorContactText"));
        QVERIFY(text != nullptr);
        QVERIFY(text->width() <= AuthorFooter::contactMaxWidth);
        QVERIFY(text->text().endsWith(QChar(0x2026)));
        QVERIFY(text->text().startsWith(QStringLiteral("@очень")));
    }

    void footerShowsTheRunningVersion()
    {
        QTemporaryDir dir;
        // The footer receives just a pointer to this object, so it is declared before the window
        // and outlives the footer.
        AppVersion version(versionManifest(dir, QStringLiteral("2.5.1")));
        AuthorFooterInputs inputs;
        inputs.version = &version;
        auto *footer = new AuthorFooter(inputs);
        Window window(footer, {420, 200});
        // Unknown until the manifest is read, then the version.
        QTRY_COMPARE(footer->versionLink()->text(), QStringLiteral("2.5.1"));

        AppVersion missing(dir.filePath(QStringLiteral("absent.yaml")));
        AuthorFooterInputs without;
        without.version = &missing;
        auto *unknown = new AuthorFooter(without);
        Window other(unknown, {420, 200});
        // The dash is also what a footer would show before any reading is done, so some time is
        // given for the absent file to be tried before checking that the dash remains.
        QTest::qWait(50);
        QCOMPARE(unknown->versionLink()->text(), QStringLiteral("-"));
    }

    void errorIconOpensItsLabelOnHover()
    {
        auto *footer = new AuthorFooter(AuthorFooterInputs{});
        Window window(footer, {420, 200});
        footer->setState(inPhase(UpdatePhase::error, std::nullopt));
        UpdateErrorIcon *icon = footer->errorIcon();
        QVERIFY(icon->isVisible());
        QVERIFY(!icon->label()->isVisible());
        const int closedWidth = icon->width();
        // Enter and leave are sent to the icon directly, so hovering needs no real pointer
        // movement, and the icon gets no leave event unless the test sends one.
        QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
        QCoreApplication::sendEvent(icon, &enter);
        QTRY_COMPARE(icon->labelOpening(), 1.0);
        QVERIFY(icon->label()->isVisible());
        QCOMPARE(icon->label()->text(), QStringLiteral("Не удалось проверить версию"));
        QVERIFY(icon->width() > closedWidth);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(icon, &leave);
        QTRY_COMPARE(icon->labelOpening(), 0.0);
        QVERIFY(!icon->label()->isVisible());
        QCOMPARE(icon->width(), closedWidth);

        // Hidden while open (a check starts under the pointer), it comes back closed.
        QCoreApplication::sendEvent(icon, &enter);
        QTRY_COMPARE(icon->labelOpening(), 1.0);
        // No leave event is sent before the icon is hidden, so hiding itself must reset the hover
        // flag, the opening and the width. Otherwise it would return stretched, with nothing under
        // the pointer to close it.
        footer->setState(inPhase(UpdatePhase::checking, std::nullopt));
        footer->setState(inPhase(UpdatePhase::error, std::nullopt));
        QVERIFY(icon->isVisible());
        QCOMPARE(icon->labelOpening(), 0.0);
        QVERIFY(!icon->isHovered());
        QCOMPARE(icon->width(), closedWidth);
    }
};

// Provides main() with the application object that widgets need and runs the slots. The moc file
// is included below it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestUpdatePresentation)
#include "tst_update_presentation.moc"
