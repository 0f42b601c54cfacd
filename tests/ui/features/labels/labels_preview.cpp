// Renders the tag editor (narrow and wide), the colour area and the tag manager in both themes to
// PNG files in the folder given as the first argument. Not a test: look at the pictures.
#include "../../ShellFixture.h"
#include "../../preview/PreviewProgram.h"
#include "core/features/images/domain/ImageRepository.h"
#include "core/features/phrases/domain/PhraseRepository.h"
#include "core/settings/SettingsKeys.h"
#include "core/storage/RecordStore.h"
#include "ui/features/labels/presentation/color/HsvColorArea.h"
#include "ui/features/labels/presentation/editor/ImageFilterEditorDialog.h"
#include "ui/features/labels/presentation/editor/LabelEditorForm.h"
#include "ui/features/labels/presentation/editor/TagEditorDialog.h"
#include "ui/features/labels/presentation/manager/LabelManagerDialog.h"
#include "ui/shell/QuorvelApp.h"

#include <QLineEdit>

using namespace quorvel;
using namespace quorvel::ui;

// The exit code comes from the PreviewProgram, which also receives the arguments and does the
// saving.
int main(int argc, char **argv)
{
    test::PreviewProgram program(argc, argv);
    for (const char *theme : {"light", "dark"}) {
        // A new fixture for each theme, so the tags, images and settings of the light pass do not
        // show up in the dark pictures.
        test::ShellFixture fixture;
        RecordStore &settings = *fixture.services->settings();
        // Settings are stored before the app is constructed below, so the window finds them from
        // its start.
        settings.put(settings::themeModeKey(), RecordValue::fromString(QString::fromLatin1(theme)));
        settings.put(settings::recentColorValuesKey(), RecordValue::fromIntList({0xFF8B5CF6, 0xFF10B981, 0xFFDB2777}));
        // Tags on 21, 2, 1, 5 and no phrases: the rows show each plural form.
        const int uses[] = {21, 2, 1, 5, 0};
        // Pairs each name with its entry in uses: the first name gets 21 phrases, the last none.
        // Both lists need the same length, because index runs on without a bounds check.
        int index = 0;
        for (const char *name :
             {"Работа", "Личное", "Очень длинное название тега, которое не помещается в строку", "Срочно", "Идеи"}) {
            const Tag tag = fixture.services->phrases()->addTag(QString::fromUtf8(name), 0xFF0EA5E9);
            for (int i = 0; i < uses[index]; ++i) {
                fixture.services->phrases()->addPhrase(QStringLiteral("Фраза %1").arg(i), {tag.id()});
            }
            ++index;
        }
        // The one image tag that the duplicate check further down runs against.
        const QList<ImageFilter> filters{
            fixture.services->images()->addFilter(QStringLiteral("Природа"), 0xFF16A34A)};
        QuorvelApp app(*fixture.services);
        app.show();
        const QString suffix = QStringLiteral("_") + QString::fromLatin1(theme);
        for (const int width : {760, 1100}) {
            app.resize(width, 860);
            test::settle();
            // The task is held but not awaited. The editor stays open for the picture until
            // closeDialogs ends it, so the next width starts with no dialog over the window.
            auto editor = showTagEditorDialog(app.pageHost(), fixture.services->settings(), fixture.services->notifications(), {});
            program.save(app, QStringLiteral("tag_editor_%1").arg(width) + suffix);
            test::closeDialogs(app.pageHost());
        }
        app.resize(1100, 560);
        // A window only 560 high shows how the editor copes with too little height.
        auto duplicate = showImageFilterEditorDialog(app.pageHost(), filters, fixture.services->settings(),
                                                     fixture.services->notifications());
        test::settle();
        if (auto *form = app.pageHost()->findChild<LabelEditorForm *>()) {
            // Differs from the stored "Природа" in case only, so the picture shows the duplicate
            // name error.
            form->nameField()->setText(QStringLiteral("природа"));
        }
        program.save(app, QStringLiteral("image_tag_editor_short") + suffix);
        if (auto *area = app.pageHost()->findChild<HsvColorArea *>()) {
            // Grabs the area alone, without the window around it, while the editor that owns it is
            // still open.
            program.save(area->grab().toImage(), QStringLiteral("color_area") + suffix);
        }
        test::closeDialogs(app.pageHost());
        app.resize(1000, 760);
        auto manager = showLabelManagerDialog(app.pageHost(), fixture.services->images(), false,
                                              fixture.services->phrases(), fixture.services->settings(),
                                              fixture.services->notifications());
        program.save(app, QStringLiteral("label_manager") + suffix);
        test::closeDialogs(app.pageHost());
    }
    return program.exitCode();
}
