#pragma once

#include "core/features/images/domain/ImageEditorResult.h"
#include "core/features/images/domain/ImageFilter.h"
#include "core/features/labels/domain/ImageFilterEditorResult.h"
#include "core/features/labels/domain/TagEditorResult.h"
#include "core/features/phrases/domain/PhraseEditorResult.h"
#include "core/features/phrases/domain/Tag.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/features/images/presentation/editor/ImageEditorRequest.h"
#include "ui/features/phrases/presentation/editor/PhraseEditorRequest.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>
#include <optional>

class QWidget;

namespace quorvel {
class RecordStore;
class SnackBarCenter;
} // namespace quorvel

namespace quorvel::ui {

class ImagePreviewCache;

// The dialogs the home actions open. Each yields nothing when the dialog is closed without saving. Every one must
// be answered, so that a dialog a button needs cannot be left out; tests answer them with prepared results.
class HomeDialogs
{
public:
    virtual ~HomeDialogs() = default;

    virtual QCoro::Task<std::optional<PhraseEditorResult>> editPhrase(QWidget *host, PhraseEditorRequest request) = 0;
    virtual QCoro::Task<std::optional<TagEditorResult>> createTag(QWidget *host, QList<Tag> existing) = 0;
    virtual QCoro::Task<std::optional<ImageFilterEditorResult>> createImageFilter(QWidget *host,
                                                                                  QList<ImageFilter> existing) = 0;
    virtual QCoro::Task<std::optional<ImageEditorResult>> editImage(QWidget *host, ImageEditorRequest request) = 0;
    virtual QCoro::Task<bool> confirm(QWidget *host, ConfirmRequest request) = 0;
    // The large preview of an image card's picture; completes when it is closed.
    virtual QCoro::Task<void> showImage(QWidget *host, QString path) = 0;
};

// The program's own dialogs. The tag editors keep their recent colours in `settings`; the image editor reports
// through `notices`; the large preview reuses the decoded previews of `previews`. All three outlive the dialogs.
class StandardHomeDialogs final : public HomeDialogs
{
public:
    StandardHomeDialogs(std::shared_ptr<RecordStore> settings, SnackBarCenter &notices, ImagePreviewCache &previews);

    QCoro::Task<std::optional<PhraseEditorResult>> editPhrase(QWidget *host, PhraseEditorRequest request) override;
    QCoro::Task<std::optional<TagEditorResult>> createTag(QWidget *host, QList<Tag> existing) override;
    QCoro::Task<std::optional<ImageFilterEditorResult>> createImageFilter(QWidget *host,
                                                                          QList<ImageFilter> existing) override;
    QCoro::Task<std::optional<ImageEditorResult>> editImage(QWidget *host, ImageEditorRequest request) override;
    QCoro::Task<bool> confirm(QWidget *host, ConfirmRequest request) override;
    QCoro::Task<void> showImage(QWidget *host, QString path) override;

private:
    std::shared_ptr<RecordStore> m_settings;
    SnackBarCenter &m_notices;
    ImagePreviewCache &m_previews;
};

} // namespace quorvel::ui
