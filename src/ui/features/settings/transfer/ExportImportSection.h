#pragma once

#include <QWidget>

#include <memory>

namespace quorvel::ui {

class SegmentedControl;
class TransferBlock;
class TransferHandlers;

// The four kinds of transfer: phrases (as JSON or CSV), images, the full backup and the log. The
// phrase format starts at JSON every time the section is made.
class ExportImportSection final : public QWidget
{
    Q_OBJECT

public:
    enum class FileFormat { json, csv };

    static constexpr int blockSpacing = 10;

    explicit ExportImportSection(std::shared_ptr<const TransferHandlers> handlers, QWidget *parent = nullptr);

    [[nodiscard]] FileFormat fileFormat() const { return m_format; }
    [[nodiscard]] SegmentedControl *formatControl() const { return m_formatControl; }
    [[nodiscard]] TransferBlock *phrasesBlock() const { return m_phrases; }
    [[nodiscard]] TransferBlock *imagesBlock() const { return m_images; }
    [[nodiscard]] TransferBlock *backupBlock() const { return m_backup; }
    [[nodiscard]] TransferBlock *logsBlock() const { return m_logs; }

private:
    void exportPhrases();
    void importPhrases();

    std::shared_ptr<const TransferHandlers> m_handlers;
    FileFormat m_format = FileFormat::json;
    SegmentedControl *m_formatControl;
    TransferBlock *m_phrases;
    TransferBlock *m_images;
    TransferBlock *m_backup;
    TransferBlock *m_logs;
};

} // namespace quorvel::ui
