// Opens the phrase editor in both modes and both themes, with the emoji menu open once and the question before
// typed text is thrown away, and saves each picture as a PNG into the folder given as the first argument. Not a
// test: look at the pictures. Runs on the offscreen platform.
#include "../../preview/PreviewProgram.h"
#include "PhraseEditorFixture.h"
#include "ui/dialogs/BlurDialog.h"
#include "ui/features/phrases/presentation/editor/EmojiMenu.h"
#include "ui/features/phrases/presentation/editor/PhraseMetaSection.h"
#include "ui/features/phrases/presentation/editor/PhraseTextBox.h"
#include "ui/widgets/TitleBarIconButton.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace quorvel;
using namespace quorvel::ui;

namespace {

constexpr qint64 hourMs = 3'600'000;

// Builds what the editor is opened with. Both modes share the six tags and the tag callback. With
// edit set, the request also gets text, usage data and a reset callback; without it those fields
// keep their defaults, and the missing meta is what gives the new-phrase form.
PhraseEditorRequest request(bool edit)
{
    PhraseEditorRequest r;
    r.availableTags = {test::makeTag(QStringLiteral("1"), QStringLiteral("Работа"), 0xFF3B82F6),
                       test::makeTag(QStringLiteral("2"), QStringLiteral("Друзья"), 0xFF10B981),
                       test::makeTag(QStringLiteral("3"), QStringLiteral("Поздравления"), 0xFFF59E0B),
                       test::makeTag(QStringLiteral("4"), QStringLiteral("Срочно"), 0xFFEF4444),
                       test::makeTag(QStringLiteral("5"), QStringLiteral("Семья"), 0xFF8B5CF6),
                       test::makeTag(QStringLiteral("6"), QStringLiteral("Шаблоны писем"), 0xFF64748B)};
    // The ids are deliberately out of step with availableTags, as the selection has an order of
    // its own.
    r.initialTagIds = {QStringLiteral("3"), QStringLiteral("2")};
    // An empty optional stands for a cancelled creation, so the chips stay as listed above.
    r.onCreateTag = []() -> QCoro::Task<std::optional<Tag>> { co_return std::nullopt; };
    if (!edit) {
        r.title = QStringLiteral("Новая фраза");
        r.initialTagIds.clear();
        return r;
    }
    r.title = QStringLiteral("Редактировать фразу");
    r.initialText = QStringLiteral("С днём рождения! 🥳🎂 Желаю счастья, здоровья и много поводов для улыбки "
                                   "❤️");
    // The same moment the fixture sets its clock to, so the history ends at the editor's present
    // whatever day the program runs.
    const qint64 now = QDateTime(QDate(2025, 3, 18), QTime(14, 35)).toMSecsSinceEpoch();
    QList<qint64> history;
    for (int i = 0; i < 40; ++i) {
        // Steps of 37 days modulo 300 scatter the uses over some ten months, and the extra hours
        // vary the time of day: i = 8 lies 296 days and 8 hours back, i = 9 wraps round to 33 days
        // and 9 hours.
        history.append(now - qint64((i * 37) % 300) * 24 * hourMs - i * hourMs);
    }
    // The wrap leaves the moments out of order; this puts the oldest first.
    std::sort(history.begin(), history.end());
    r.meta = PhraseEditorMeta{12, 40, history, QDateTime(QDate(2024, 2, 1), QTime(8, 30)),
                              QDateTime(QDate(2025, 3, 2), QTime(19, 5))};
    r.onResetTotalUsage = []() -> QCoro::Task<bool> { co_return true; };
    return r;
}

// The window with the emoji menu, a window of its own, painted where it stands.
QImage withMenu(QWidget &window, EmojiMenu *menu)
{
    // grab() renders the window and its child widgets only, so a top-level pop-up has to be
    // painted on afterwards.
    QImage picture = window.grab().toImage();
    if (menu != nullptr && menu->isVisible()) {
        QPainter painter(&picture);
        // A top-level widget's pos() is in screen coordinates and must be mapped into the window's
        // own.
        painter.drawPixmap(window.mapFromGlobal(menu->pos()), menu->grab());
    }
    return picture;
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt picks its platform plugin while the application object is built, so the variable has to
    // be set before that.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    test::PreviewProgram program(argc, argv);
    for (const bool edit : {false, true}) {
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            // Each of the four passes gets its own window, so no text or open dialog carries over
            // into the next picture.
            test::PhraseEditorFixture fixture(QSize(1280, edit ? 900 : 720), mode);
            PhraseEditorContent *editor = fixture.open(request(edit));
            if (editor == nullptr) {
                return 1;
            }
            const QString name = QStringLiteral("phrase-editor-%1-%2")
                                     .arg(edit ? QStringLiteral("edit") : QStringLiteral("add"),
                                          mode == ThemeMode::dark ? QStringLiteral("dark") : QStringLiteral("light"));
            program.save(fixture.window, name, 500);
            if (edit && mode == ThemeMode::light) {
                editor->metaSection()->historyButton()->click();
                program.save(fixture.window, QStringLiteral("phrase-history"), 500);
            }
            if (!edit) {
                editor->showEmojiMenu();
                test::settle(300);
                program.save(withMenu(fixture.window, editor->emojiMenu()), name + QStringLiteral("-emoji"));
                if (editor->emojiMenu() != nullptr) {
                    editor->emojiMenu()->close();
                }
                // Escape over typed text asks before the text is thrown away.
                editor->textBox()->editor()->setPlainText(QStringLiteral("Добрый день! Чем могу помочь?"));
                if (auto *dialog = fixture.window.findChild<BlurDialog *>()) {
                    QTest::keyClick(dialog, Qt::Key_Escape);
                }
                program.save(fixture.window, name + QStringLiteral("-discard"), 500);
            }
        }
    }
    // A window 700 wide leaves the dialog 600, too narrow for two columns, so the tags stand under
    // the text.
    test::PhraseEditorFixture narrow(QSize(700, 560));
    narrow.open(request(true));
    program.save(narrow.window, QStringLiteral("phrase-editor-edit-narrow"), 500);
    return program.exitCode();
}
