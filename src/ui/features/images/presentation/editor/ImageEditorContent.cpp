/*
 * Runs the image editing form. Pictures arrive by drop, paste or file dialog and end as the
 * pending image in the editor state, whose change signal starts a new preview decode. Tag clicks
 * go to the state too, and its signals bring the panel up to date, while the title stays in its
 * field until saving. Saving asks the state for either a problem, shown as a notice, or a result,
 * handed to the closer. Work that finishes later checks that the editor still exists before
 * touching it, and new pictures and tags are also refused once the dialog is closing.
 */
#include "ui/features/images/presentation/editor/ImageEditorContent.h"

#include "core/common/Errors.h"
#include "core/common/GuardedTask.h"
#include "core/features/images/editor/ClipboardImageReader.h"
#include "core/features/images/editor/ImageEditorLayout.h"
#include "core/features/images/editor/ImageEditorState.h"
#include "core/logging/AppLogger.h"
#include "core/ui_state/SnackBarCenter.h"
#include "ui/dialogs/BlurDialog.h"
#include "ui/dialogs/DiscardChangesGuard.h"
#include "ui/dialogs/FileDialogFolder.h"
#include "ui/features/images/presentation/editor/ClipboardPictureReader.h"
#include "ui/features/images/presentation/editor/ImageDropArea.h"
#include "ui/features/images/presentation/editor/ImagePreviewDecoder.h"
#include "ui/platform/NativeClipboard.h"
#include "ui/widgets/EditorHeader.h"
#include "ui/widgets/LabelChipsPanel.h"
#include "ui/widgets/SaveButton.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTextEdit>
#include <algorithm>

namespace quorvel::ui {

namespace {

// The title's caption and field and the tags' caption above the tags area, with their gaps.
constexpr int tagsAreaOffset = 150;
// Glyphs of the icon font: a picture with a plus, a pencil.
constexpr char16_t addPhotoGlyph = 0xE43E;
constexpr char16_t editGlyph = 0xE3C9;
// Without a window to measure, the dialog takes its widest form.
constexpr QSize sizeWithoutHost(ImageEditorLayout::maximumDialogWidth, 700);

// These three classes share no base with a paste method, so each is tested by itself. A kind added
// here also needs a branch in pasteInto, or the paste shortcut would do nothing in it.
bool isTextField(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) != nullptr || qobject_cast<const QTextEdit *>(widget) != nullptr ||
           qobject_cast<const QPlainTextEdit *>(widget) != nullptr;
}

void pasteInto(QWidget *field)
{
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        line->paste();
    } else if (auto *text = qobject_cast<QTextEdit *>(field)) {
        text->paste();
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(field)) {
        plain->paste();
    }
}

// A pasted bitmap becomes PNG bytes on a worker; it is taken only if no other picture was chosen meanwhile.
QCoro::Task<void> takePastedBitmap(QPointer<ImageEditorContent> editor, QImage bitmap)
{
    // The ticket is drawn before encoding starts, so a picture chosen during the wait counts as
    // the later choice when this one is delivered.
    const quint64 ticket = editor->state().reservePendingImage();
    QCoro::Task<std::optional<ImageAttachment>> encoding = ClipboardPictureReader::encode(std::move(bitmap));
    std::optional<ImageAttachment> picture = co_await std::move(encoding);
    if (!picture) {
        AppLogger::warn(LogChannel::ui, QStringLiteral("image paste failed: bitmap not encoded"));
        co_return;
    }
    // Both checks are needed after the wait: the pointer turns null if the editor was destroyed,
    // and a living editor may belong to a dialog that is already closing.
    if (editor != nullptr && editor->isOpen()) {
        editor->state().fulfilPendingImage(ticket, std::move(*picture));
    }
}

QPushButton *pictureButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    // The button can become narrower than its caption, so the tooltip repeats the whole text.
    button->setToolTip(text);
    button->setProperty("variant", QStringLiteral("outlined"));
    // The two buttons share the column's width equally, whatever their texts.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    button->setMinimumWidth(0);
    return button;
}

} // namespace

// Members initialise in declaration order, so m_request is filled before the state and the
// description read it; the parameter itself has been moved from by then. A draft decides the
// description alone: if it has none, the text is empty even when the card has one. The state is a
// child of this widget and is destroyed with it.
ImageEditorContent::ImageEditorContent(ImageEditorRequest request, BlurDialogCloser<ImageEditorResult> closer,
                                       SnackBarCenter &notices, QWidget *host)
    : EditorShell(QStringLiteral("image"), host), m_request(std::move(request)), m_closer(std::move(closer)),
      m_notices(notices),
      m_state(new ImageEditorState(m_request.filters, m_request.image, this)),
      m_description(m_request.draft   ? m_request.draft->description.value_or(QString())
                    : m_request.image ? m_request.image->description().value_or(QString())
                                      : QString()),
      m_clipboard([]() -> const QMimeData * { return QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard); })
{
    // The dialog itself holds the keyboard when it opens, so that Ctrl+V works at once.
    setFocusPolicy(Qt::StrongFocus);
    const bool editing = m_state->isEditMode();
    setHeader(new EditorHeader(
        QStringLiteral("image"), editing ? editGlyph : addPhotoGlyph,
        editing ? QStringLiteral("Редактировать изображение") : QStringLiteral("Новое изображение"), QString(), this));
    body()->installEventFilter(this);
    buildColumns();
    finishFrame();
    // The draft needs the fields from buildColumns and goes in before any signal is connected. Its
    // changes therefore trigger no updates, and showFilters and refreshPreview below show the
    // finished state once.
    restoreDraft();
    connectParts();
    showFilters();
    refreshPreview();
    followHost();
    DiscardChangesGuard::install(m_closer.dialog(), host, [this] { return hasUnsavedChanges(); });
}

// Lays the draft over the values taken from the card. The description is not handled here because
// the constructor has already chosen it.
void ImageEditorContent::restoreDraft()
{
    if (!m_request.draft) {
        return;
    }
    const ImageEditorResult &draft = *m_request.draft;
    m_title->setText(draft.title);
    // The loop walks a copy because setFilterSelected changes the list being read. With a and b
    // selected and a draft of b and c, this pass drops a and keeps b, and the next pass adds c.
    for (const QString &id : QStringList(m_state->selectedFilterIds())) {
        m_state->setFilterSelected(id, draft.filterIds.contains(id));
    }
    for (const QString &id : draft.filterIds) {
        m_state->setFilterSelected(id, true);
    }
    if (draft.attachment) {
        m_state->setPendingImage(*draft.attachment);
    }
}

// Compares with the stored card, not the draft, so a restored draft that differs from the card
// still counts as unsaved. Titles are compared untrimmed, so one added trailing space is a change.
// Tags are compared as sets, so selecting a, b or b, a is the same. The description has no field
// and is left out.
bool ImageEditorContent::hasUnsavedChanges() const
{
    const QString storedTitle = m_request.image ? m_request.image->title() : QString();
    const QStringList stored = m_request.image ? m_request.image->filterIds() : QStringList();
    const QStringList &selected = m_state->selectedFilterIds();
    return m_title->text() != storedTitle || m_state->pendingImage().has_value() ||
           QSet<QString>(selected.cbegin(), selected.cend()) != QSet<QString>(stored.cbegin(), stored.cend());
}

ImageEditorContent::~ImageEditorContent() = default;

void ImageEditorContent::buildColumns()
{
    QWidget *content = bodyContent();
    m_pictureColumn = new QWidget(content);
    auto *picture = new QVBoxLayout(m_pictureColumn);
    picture->setContentsMargins(0, 0, 0, 0);
    picture->setSpacing(10);
    m_dropArea = new ImageDropArea(m_pictureColumn);
    // The stretch of 1 gives the drop area the column's spare height, while the button row keeps
    // its own.
    picture->addWidget(m_dropArea, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    m_pick = pictureButton(QStringLiteral("Выбрать файл"), QStringLiteral("imagePickFile"), m_pictureColumn);
    m_paste = pictureButton(QStringLiteral("Вставить из буфера"), QStringLiteral("imagePaste"), m_pictureColumn);
    buttons->addWidget(m_pick, 1);
    buttons->addWidget(m_paste, 1);
    picture->addLayout(buttons);

    m_fieldsColumn = new QWidget(content);
    auto *fields = new QVBoxLayout(m_fieldsColumn);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(8);
    fields->addWidget(fieldCaption(QStringLiteral("Название"), m_fieldsColumn));
    m_title = new QLineEdit(m_request.image ? m_request.image->title() : QString(), m_fieldsColumn);
    m_title->setObjectName(QStringLiteral("imageTitle"));
    m_title->setAccessibleName(QStringLiteral("Название"));
    // The filter lets eventFilter see the paste shortcut before the line edit consumes it.
    m_title->installEventFilter(this);
    fields->addWidget(m_title);
    fields->addSpacing(12);
    m_tags = new LabelChipsPanel(QStringLiteral("image"), m_fieldsColumn);
    fields->addWidget(m_tags);
    fields->addStretch();

    // applyColumns sets the stretch by index, 0 for the picture and 1 for the fields, so the two
    // must be added in this order.
    columns()->addWidget(m_pictureColumn);
    columns()->addWidget(m_fieldsColumn);
}

// The state sits between the parts: a toggled chip calls setFilterSelected, and selectionChanged
// then sends the resulting ids back to the panel. The panel thus follows the state's selection,
// whoever changed it.
void ImageEditorContent::connectParts()
{
    connect(this, &EditorShell::dismissRequested, this, [this] { m_closer.dismiss(); });
    connect(saveButton(), &QPushButton::clicked, this, &ImageEditorContent::save);
    connect(m_pick, &QPushButton::clicked, this, &ImageEditorContent::pickFile);
    // A click asks for a picture explicitly, so failures are announced. The keyboard shortcut
    // passes true instead, because it can still fall back to pasting text.
    connect(m_paste, &QPushButton::clicked, this, [this] { handlePaste(false); });
    connect(m_title, &QLineEdit::returnPressed, this, &ImageEditorContent::focusNextAfterTitle);
    connect(m_dropArea, &ImageDropArea::dropped, this, [this](const QMimeData *data) {
        if (data != nullptr) {
            handleDrop(*data);
        }
    });
    connect(m_tags, &LabelChipsPanel::addTagRequested, this,
            [this] { runGuarded(handleAddFilter(), QStringLiteral("image editor add filter")); });
    connect(m_tags, &LabelChipsPanel::selectionToggled, m_state, &ImageEditorState::setFilterSelected);
    connect(m_state, &ImageEditorState::filtersChanged, this, &ImageEditorContent::showFilters);
    connect(m_state, &ImageEditorState::selectionChanged, this,
            [this] { m_tags->setSelectedIds(m_state->selectedFilterIds()); });
    connect(m_state, &ImageEditorState::pendingImageChanged, this, &ImageEditorContent::refreshPreview);
}

void ImageEditorContent::showFilters()
{
    QList<LabelChipsPanel::Choice> choices;
    for (const ImageFilter &filter : m_state->filters()) {
        choices.append({filter.id(), filter.name(), filter.colorValue()});
    }
    // The selection goes in before the choices, so the panel already knows it when the new tags
    // arrive.
    m_tags->setSelectedIds(m_state->selectedFilterIds());
    m_tags->setChoices(choices);
}

// Enter in the title moves on as Tab would. The focus chain is a ring through the whole window, so
// widgets outside the editor are skipped and the walk ends on returning to the title. If nothing
// qualifies, focus stays where it is.
void ImageEditorContent::focusNextAfterTitle()
{
    for (QWidget *next = m_title->nextInFocusChain(); next != nullptr && next != m_title;
         next = next->nextInFocusChain()) {
        if (isAncestorOf(next) && next->isEnabled() && next->isVisible() && (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// On a problem the method returns without closing, so the dialog and everything entered stay for
// another try. The problem must be ruled out first, because std::get throws when the variant holds
// something else.
void ImageEditorContent::save()
{
    const ImageEditorState::SaveOutcome outcome = m_state->save(m_title->text(), m_description);
    if (const auto *problem = std::get_if<ImageEditorState::SaveProblem>(&outcome)) {
        m_notices.showAuto(problem->message);
        return;
    }
    const ImageEditorResult &result = std::get<ImageEditorResult>(outcome);
    AppLogger::info(LogChannel::ui, QStringLiteral("image editor saved new picture=") +
                                        (result.attachment ? QStringLiteral("yes") : QStringLiteral("no")) +
                                        QStringLiteral(" filters=") + QString::number(result.filterIds.size()));
    m_closer.close(result);
}

// A true result means that a picture was found, not that it is already in place: a bitmap is still
// being encoded when this returns. Callers use it to decide whether the paste has been dealt with.
bool ImageEditorContent::handlePaste(bool silent)
{
    ClipboardPicture picture;
    try {
        const QMimeData *data = m_clipboard ? m_clipboard() : nullptr;
        // Missing data is thrown so that it shares the log entry, notice and false result of a
        // failed read.
        if (data == nullptr) {
            throw StateError(QStringLiteral("The clipboard offers no data"));
        }
        const QStringList formats = ClipboardImageReader::describeFormats(*data);
        AppLogger::debug(LogChannel::ui, QStringLiteral("clipboard items=1 ") + formats.join(QStringLiteral(", ")));
        picture = ClipboardPictureReader::read(*data, &NativeClipboard::tiff);
    } catch (const std::exception &error) {
        AppLogger::warn(LogChannel::ui, QStringLiteral("image paste failed: clipboard read error"), error);
        if (!silent) {
            m_notices.showAuto(QStringLiteral("Буфер обмена недоступен."));
        }
        return false;
    }
    if (picture.isEmpty()) {
        AppLogger::debug(LogChannel::ui, QStringLiteral("image paste found no picture"));
        if (!silent) {
            m_notices.showAuto(QStringLiteral("В буфере нет изображения."));
        }
        return false;
    }
    // An attachment can be taken at once, but a bare bitmap must first be turned into bytes, which
    // takePastedBitmap does without blocking the window.
    if (!picture.attachment) {
        AppLogger::debug(LogChannel::ui, QStringLiteral("image pasted: bitmap"));
        runGuarded(takePastedBitmap(this, std::move(picture.bitmap)), QStringLiteral("image editor paste"));
        return true;
    }
    AppLogger::debug(LogChannel::ui, QStringLiteral("image pasted: ") + picture.attachment->fileName());
    if (isOpen()) {
        m_state->setPendingImage(std::move(*picture.attachment));
    }
    return true;
}

// Tries the picture first and pastes into the focused text field only if none was taken. When the
// clipboard holds both a picture and text, the picture wins and the field stays unchanged.
void ImageEditorContent::handlePasteShortcut()
{
    QWidget *focused = QApplication::focusWidget();
    // Only fields inside this editor qualify; focus may be in another window or nowhere at all.
    const bool inTextField = focused != nullptr && isTextField(focused) && isAncestorOf(focused);
    // The field is remembered before handlePaste runs, and the guarded pointer turns null if the
    // field is destroyed in the meantime.
    const QPointer<QWidget> field(inTextField ? focused : nullptr);
    if (handlePaste(true)) {
        return;
    }
    if (field != nullptr && field->isVisible()) {
        pasteInto(field);
    }
}

void ImageEditorContent::handleDrop(const QMimeData &data)
{
    std::optional<ImageAttachment> picture = ClipboardImageReader::readDroppedImage(data);
    if (!picture) {
        m_notices.showAuto(QStringLiteral("Не удалось получить изображение."));
        return;
    }
    AppLogger::debug(LogChannel::ui, QStringLiteral("image dropped: ") + picture->fileName());
    if (isOpen()) {
        m_state->setPendingImage(std::move(*picture));
    }
}

void ImageEditorContent::pickFile()
{
    auto *dialog = FileDialogFolder::create(this, QStringLiteral("Выбрать файл"));
    dialog->setObjectName(QStringLiteral("imageFileDialog"));
    // open() returns at once and no pointer to the dialog is kept, so the dialog has to delete
    // itself when it closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(QStringLiteral("Изображения (*.png *.jpg *.jpeg *.webp *.gif *.bmp *.tif *.tiff)"));
    const QPointer<ImageEditorContent> self(this);
    connect(dialog, &QFileDialog::fileSelected, this, [self](const QString &path) {
        if (self != nullptr) {
            self->handlePickedFile(path);
        }
    });
    // Not exec(): the file dialog runs beside the window's own event loop.
    dialog->open();
}

void ImageEditorContent::handlePickedFile(const QString &path)
{
    if (path.isEmpty()) {
        return;
    }
    AppLogger::debug(LogChannel::ui, QStringLiteral("image picked: ") + path);
    // The path arrives some time after pickFile returned, so the editor may have begun to close by
    // then.
    if (isOpen()) {
        m_state->setPendingImage(ImageAttachment::fromPath(path));
    }
}

QCoro::Task<void> ImageEditorContent::handleAddFilter()
{
    if (!m_request.onCreateFilter) {
        co_return;
    }
    const QPointer<ImageEditorContent> self(this);
    // The copy lives in the coroutine's frame. The action must outlive the wait, and m_request
    // would be gone if the editor were destroyed meanwhile.
    const CreateImageFilterAction createFilter = m_request.onCreateFilter;
    QCoro::Task<std::optional<ImageFilter>> creating = createFilter();
    const std::optional<ImageFilter> filter = co_await std::move(creating);
    // The pointer is tested first because isOpen reads members. An empty filter means the user
    // cancelled.
    if (self == nullptr || !filter || !isOpen()) {
        co_return;
    }
    m_state->addCreatedFilter(*filter);
}

bool ImageEditorContent::isOpen() const
{
    // Shown on its own (no dialog around it) counts as open.
    const BlurDialog *dialog = m_closer.dialog();
    return dialog == nullptr || !dialog->isClosing();
}

void ImageEditorContent::refreshPreview()
{
    runGuarded(loadPreview(), QStringLiteral("image editor preview"));
}

// Each call takes the next generation number, and only the newest may show its result. If picture
// A starts as 1 and B as 2, a late A finds 1 against 2 and is dropped. m_previewLoads also counts
// such outdated loads, so isLoadingPreview stays true until they have returned as well.
QCoro::Task<void> ImageEditorContent::loadPreview()
{
    const QPointer<ImageEditorContent> self(this);
    const int generation = ++m_previewGeneration;
    ++m_previewLoads;
    QCoro::Task<EditorPreview> loading =
        ImagePreviewDecoder::load(m_state->pendingImage(), m_request.image ? m_request.image->imagePath() : QString());
    EditorPreview preview = co_await std::move(loading);
    // Members may not be touched before this check, not even the counter, since the editor can be
    // destroyed during decoding.
    if (self == nullptr) {
        co_return;
    }
    --m_previewLoads;
    // A later picture may have been chosen while this one decoded.
    if (generation == m_previewGeneration) {
        m_dropArea->setPreview(std::move(preview));
    }
}

void ImageEditorContent::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        handlePasteShortcut();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ImageEditorContent::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == body() && event->type() == QEvent::Resize) {
        applyColumns();
    } else if (watched == m_title && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)) {
        // The field would paste text at once; a picture on the clipboard comes first.
        handlePasteShortcut();
        // Returning true keeps the key from the line edit, which would otherwise paste the text a
        // second time.
        return true;
    }
    return EditorShell::eventFilter(watched, event);
}

// Takes the smaller of the layout's limit and the host's size less the inset on both sides. A host
// smaller than its insets would give a negative size, so each side is at least 1.
QSize ImageEditorContent::arrangeForHost()
{
    if (host() == nullptr) {
        return sizeWithoutHost;
    }
    const int width =
        std::min(ImageEditorLayout::maximumDialogWidth, host()->width() - 2 * BlurDialog::horizontalInset);
    const int height = std::min(ImageEditorLayout::maximumDialogHeight(host()->window()->height()),
                                host()->height() - 2 * BlurDialog::verticalInset);
    return {std::max(width, 1), std::max(height, 1)};
}

// Runs on every resize of the body and must set each property for both arrangements, since values
// from the previous one would otherwise remain. Stacking is decided first because the shortness
// test depends on it.
void ImageEditorContent::applyColumns()
{
    const int width = body()->width();
    const int height = body()->height();
    m_stacked = ImageEditorLayout::isStacked(width);
    m_short = ImageEditorLayout::isShort(height, m_stacked);
    columns()->setDirection(m_stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // Side by side, Ignored disregards the columns' width hints so that the stretch factors alone
    // divide the width. Stacked columns use their hints and no stretch.
    const QSizePolicy::Policy across = m_stacked ? QSizePolicy::Preferred : QSizePolicy::Ignored;
    m_pictureColumn->setSizePolicy(across, QSizePolicy::Preferred);
    m_fieldsColumn->setSizePolicy(across, QSizePolicy::Preferred);
    columns()->setStretch(0, m_stacked ? 0 : ImageEditorLayout::pictureColumnStretch);
    columns()->setStretch(1, m_stacked ? 0 : ImageEditorLayout::fieldsColumnStretch);
    // Standing beside a tall picture, the tags may use the column's height.
    const bool fillsColumn = !m_stacked && !m_short;
    // At a body height of 600, 450 would remain below the captions and the title, and the cap
    // reduces it to 400.
    m_tags->setAreaHeight(fillsColumn ? std::clamp(height - tagsAreaOffset, LabelChipsPanel::areaHeight, 400)
                                      : LabelChipsPanel::areaHeight);
    if (const std::optional<int> dropHeight = ImageEditorLayout::dropAreaHeight(height, m_stacked)) {
        m_dropArea->setFixedHeight(*dropHeight);
    } else {
        // setFixedHeight pins both the minimum and the maximum, so both are released here when the
        // layout stops asking for a fixed height.
        m_dropArea->setMinimumHeight(m_dropArea->minimumSizeHint().height());
        m_dropArea->setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

} // namespace quorvel::ui
