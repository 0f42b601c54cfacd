// Renders the tag editor (narrow and wide), the colour area and the tag manager in both themes to
// PNG files in the folder given as the first argument. Not a test: look at the pictures.
#include "../../ShellFixture.h"
#include "core/features/images/domain/ImageRepository.h"
#include "core/features/phrases/domain/PhraseRepository.h"
#include "core/settings/SettingsKeys.h"
#include "core/storage/RecordStore.h"
#include "ui/dialogs/BlurDialog.h"
#include "ui/features/labels/presentation/color/HsvColorArea.h"
#include "ui/features/labels/presentation/editor/ImageFilterEditorDialog.h"
#include "ui/features/labels/presentation/editor/LabelEditorForm.h"
#include "ui/features/labels/presentation/editor/TagEditorDialog.h"
#include "ui/features/labels/presentation/manager/LabelManagerDialog.h"
#include "ui/shell/QuorvelApp.h"
#include "ui/theme/BundledFonts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>

using namespace quorvel;
using namespace quorvel::ui;

namespace {

void settle(int ms = 400)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

void save(QWidget &window, const QString &folder, const QString &name)
{
    settle();
    window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

void closeDialogs(QWidget *host)
{
    for (BlurDialog *dialog : host->findChildren<BlurDialog *>()) {
        dialog->dismiss();
    }
    settle();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    loadBundledFonts();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    for (const char *theme : {"light", "dark"}) {
        test::ShellFixture fixture;
        RecordStore &settings = *fixture.services->settings();
        settings.put(settings::themeModeKey(), RecordValue::fromString(QString::fromLatin1(theme)));
        settings.put(settings::recentColorValuesKey(), RecordValue::fromIntList({0xFF8B5CF6, 0xFF10B981, 0xFFDB2777}));
        for (const char *name : {"Работа", "Личное", "Очень длинное название тега, которое не помещается в строку",
                                 "Срочно", "Идеи"}) {
            fixture.services->phrases()->addTag(QString::fromUtf8(name), 0xFF0EA5E9);
        }
        const QList<ImageFilter> filters{fixture.services->images()->addFilter(QStringLiteral("Природа"),
                                                                                         0xFF16A34A)};
        QuorvelApp app(*fixture.services);
        app.show();
        const QString suffix = QStringLiteral("_") + QString::fromLatin1(theme);
        for (const int width : {760, 1100}) {
            app.resize(width, 860);
            settle();
            auto editor = showTagEditorDialog(app.pageHost(), fixture.services->settings());
            save(app, folder, QStringLiteral("tag_editor_%1").arg(width) + suffix);
            closeDialogs(app.pageHost());
        }
        app.resize(1100, 560);
        auto duplicate = showImageFilterEditorDialog(app.pageHost(), filters, fixture.services->settings());
        settle();
        if (auto *form = app.pageHost()->findChild<LabelEditorForm *>()) {
            form->nameField()->setText(QStringLiteral("природа"));
        }
        save(app, folder, QStringLiteral("image_tag_editor_short") + suffix);
        if (auto *area = app.pageHost()->findChild<HsvColorArea *>()) {
            area->grab().save(QDir(folder).filePath(QStringLiteral("color_area") + suffix + QStringLiteral(".png")));
        }
        closeDialogs(app.pageHost());
        app.resize(1000, 760);
        auto manager = showLabelManagerDialog(app.pageHost(), fixture.services->images(), false,
                                              fixture.services->phrases(), fixture.services->settings());
        save(app, folder, QStringLiteral("label_manager") + suffix);
        closeDialogs(app.pageHost());
    }
    return 0;
}
