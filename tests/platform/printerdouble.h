#pragma once

// A stand-in for the system's printers, so that no test reaches a real one.
// It installs itself while it lives. With `hasPrinter` false the system has no
// printer (`unavailable` says why, `pdfInstead` whether a PDF may stand in);
// otherwise each job goes to a PDF written in memory (`jobs`), `failWith`
// makes the printer report that error after the job and `waitWith` makes it
// hold the job with that notice.
//
//     RecordingPrinters printers;
//     printers.hasPrinter = true;
//     ...print...
//     QCOMPARE(printers.jobs.size(), 1);
//     QCOMPARE(printers.jobs[0].orientation, QPageLayout::Portrait);

#include "platform/printjob.h"

#include <QBuffer>
#include <QList>
#include <QPdfWriter>

#include <memory>

class RecordingPrinters final : public ui::Printers
{
public:
    struct Job
    {
        QString documentName;
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        std::shared_ptr<QBuffer> pdf;
    };

    RecordingPrinters() { ui::setPrinters(this); }
    ~RecordingPrinters() override { ui::setPrinters(nullptr); }
    RecordingPrinters(const RecordingPrinters &) = delete;
    RecordingPrinters &operator=(const RecordingPrinters &) = delete;

    bool hasPrinter = false;
    QString unavailable = QString::fromUtf16(ui::kNoPrinterInstalled);
    bool pdfInstead = true;
    QString failWith;
    QString waitWith;
    int asked = 0; // how often a job asked for the default printer
    QList<Job> jobs;

    ui::OpenedPrinter openDefaultPrinter(const QString &documentName,
                                         QPageLayout::Orientation orientation) override
    {
        ++asked;
        if (!hasPrinter)
            return {nullptr, unavailable, pdfInstead};
        auto buffer = std::make_shared<QBuffer>();
        buffer->open(QIODevice::WriteOnly);
        jobs.append({documentName, orientation, buffer});
        auto printer = std::make_unique<QPdfWriter>(buffer.get());
        printer->setResolution(600);
        printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation,
                                           QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
        return {std::move(printer), {}, true};
    }

    ui::JobEnd endJob(QPagedPaintDevice &) override { return {failWith, waitWith}; }
};
