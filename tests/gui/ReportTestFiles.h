// Shared by the data-report tests: a program folder of their own with its
// korvidat data folder and preference file, and readers for generated pages.
#pragma once

#include "common/LineFile.h"
#include "common/ProgramFolder.h"
#include "platform/reportkit/Report.h"

#include "reports/ReportForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <string>
#include <vector>

namespace km::test {

/// A temporary program folder for the report forms built by the test itself
/// (the library's static copy reads ProgramFolder()).
class ReportFolder {
public:
    ReportFolder()
    {
        QDir(m_dir.path()).mkpath("korvidat");
        SetProgramFolderForTesting(m_dir.path().toStdString() + "/");
    }
    ~ReportFolder() { SetProgramFolderForTesting({}); }

    QString path() const { return m_dir.path() + "/"; }
    QString data(const QString& file) const { return path() + "korvidat/" + file; }

    /// Lines in Windows-1252, ended by CR LF.
    void write(const QString& file, const std::vector<std::string>& lines) const
    {
        QVERIFY(WriteLineFile(data(file).toStdString(), lines));
    }
    void remove(const QString& file) const { QFile::remove(data(file)); }
    /// The preference record with the given shading byte (3) and title byte (4).
    void writePreferences(char shading, char centred = 0) const
    {
        QFile f(path() + "korvimvn.prf");
        QVERIFY(f.open(QIODevice::WriteOnly));
        const char rec[6] = { 0, 0, 0, shading, centred, 35 };
        f.write(rec, 6);
    }

private:
    QTemporaryDir m_dir;
};

/// Texts of the named control on a page, in paint order.
inline QStringList TextsNamed(const rk::Page& page, const QString& name)
{
    QStringList out;
    for (const rk::PageItem* i : page.itemsNamed(name))
        if (i->kind == rk::PageItem::Text)
            out << i->text;
    return out;
}

/// Fill of the first rectangle the named control or band painted.
inline QColor FillNamed(const rk::Page& page, const QString& name)
{
    for (const rk::PageItem* i : page.itemsNamed(name))
        if (i->kind == rk::PageItem::Rect)
            return i->fill;
    return {};
}

/// The report printed into a PDF file through the kit; its number of sheets.
inline int PdfPageCount(rk::Report& report, const QString& file)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    if (!report.printTo(printer))
        return -1;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = f.readAll();
    if (!pdf.startsWith("%PDF"))
        return -1;
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "));
}

/// What a run of a report form through its preview window showed.
struct PreviewRun {
    QString caption; // once the last page is in
    int pages = -1;
    int pdfPages = -1; // of the copy printed from the preview into a PDF file
};

/// Runs the form as an export does (preview window, wait, release). Once all
/// pages are in, prints once from the preview into pdfFile, then closes it.
inline PreviewRun RunThroughPreview(std::unique_ptr<reports::ReportForm> form, const QString& pdfFile)
{
    PreviewRun run;
    rk::Report::setPrintSetupHook([&](rk::Report&, QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile);
        return true;
    });
    QTimer poll;
    int ticks = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* w = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == "frmPreview" && t->isVisible())
                w = t;
        if (!w || (!w->windowTitle().endsWith("FINISHED") && ++ticks < 500))
            return;
        poll.stop(); // printing dispatches events: no second round
        run.caption = w->windowTitle();
        run.pages = w->findChild<QLabel*>("PanelMaxPg")->text().toInt();
        w->findChild<QToolButton*>("Print")->click();
        w->findChild<QToolButton*>("sbExit")->click();
    });
    poll.start(10);
    reports::RunReportForm(std::move(form));
    rk::Report::setPrintSetupHook({});
    QFile f(pdfFile);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray pdf = f.readAll();
        run.pdfPages
            = int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "));
    }
    return run;
}

} // namespace km::test
