#pragma once
// A CUPS scheduler of the test's own, to print through the real CUPS path: its configuration, socket,
// spool and logs in a scratch folder (no system service or file is touched), with print queues whose
// PPDs give their resolution and whose device is a file. Each job goes through the system's CUPS filters
// as on a station, so the file holds what a label printer would be sent: the job rasterised at the
// queue's resolution (CUPS raster, one bit per dot, A6 paper). While it runs, libcups and Qt in this
// process, and the programs it starts (CUPS_SERVER), reach it and no other scheduler.
//
// It needs cupsd and the CUPS filters (scripts/setup.sh installs them). Where it cannot start, motivo()
// says why: a test skips then, unless STIVORA_CUPS_RICHIESTO is set (the test command sets it, so that a
// machine set up by scripts/setup.sh never skips them).

#include <QImage>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class CupsPrivato
{
public:
    struct Coda
    {
        QString nome;
        int dpi = 203;
        bool ferma = false;       // stopped: jobs wait in it
        bool rifiuta = false;     // rejects jobs
        bool predefinita = false; // the system's default printer
    };

    explicit CupsPrivato(const QList<Coda>& code);
    ~CupsPrivato();
    CupsPrivato(const CupsPrivato&) = delete;
    CupsPrivato& operator=(const CupsPrivato&) = delete;

    // Empty when the scheduler runs with every queue; otherwise why it does not.
    QString motivo() const { return motivo_; }
    // Whether the tests must run on it: a scheduler that does not start fails them then.
    static bool Richiesto() { return qEnvironmentVariableIsSet("STIVORA_CUPS_RICHIESTO"); }

    // The jobs the queue has had, done or not (0 when it cannot be asked).
    int lavori(const QString& coda) const;
    // From now on the queue rejects jobs, as `cupsreject` makes it. False when the scheduler refused.
    bool rifiutaLavori(const QString& coda) const;
    // Once the queue has done `lavori` jobs and has none left: the file its last job's output went to;
    // "" (a test failure, with the scheduler's log) when that does not happen within a minute.
    QString uscita(const QString& coda, int lavori = 1) const;

private:
    QString log() const;

    QTemporaryDir cartella_;
    QProcess cupsd_;
    QString motivo_;
};

// The first page of a CUPS raster file: its resolution and its dots, ink black on white.
struct RasterCups
{
    int dpiX = 0;
    int dpiY = 0;
    QImage pagina; // Format_Grayscale8; empty when the file cannot be read
};
RasterCups LeggiRasterCups(const QString& file);

} // namespace testsupport
