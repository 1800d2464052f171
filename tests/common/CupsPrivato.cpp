/*
 * Runs a CUPS scheduler of its own for tests. The constructor writes the scheduler's configuration
 * into a fresh folder under /tmp, with one file-device queue per Coda and a generated label PPD
 * for each. It then starts cupsd in the foreground, points this process and its children at the
 * scheduler's socket, and waits until all the queues are listed; each early return leaves motivo_
 * naming the cause. Once it is up, lavori counts a queue's jobs, rifiutaLavori makes a queue
 * reject jobs, and uscita waits for a queue's jobs to end and returns the file its device wrote.
 * LeggiRasterCups turns that file's first one-bit page into a grayscale image. The destructor
 * stops cupsd and clears the server setting.
 */
#include "CupsPrivato.h"
#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <cups/cups.h>
#include <cups/raster.h>
#include <fcntl.h>
#include <grp.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace testsupport {

namespace {

// Truncates any existing file; true only when the file opens and every UTF-8 byte of the text is
// written.
bool scrivi(const QString& percorso, const QString& testo)
{
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(testo.toUtf8()) == testo.toUtf8().size();
}

// A label printer's PPD: A6 labels (A4 too), printable to the paper's edge, one resolution; CUPS raster
// of one bit per dot is what it takes, and here what its file device receives.
QString ppd(const CupsPrivato::Coda& coda)
{
    // Every %1 is the queue's dpi. The page sizes are in points (A6 is 297 by 420, A4 is 595 by
    // 842). The imageable area covers the whole sheet. The single cupsFilter2 line takes raster to
    // raster, so the file device receives the raster that LeggiRasterCups reads.
    return QStringLiteral(R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "STIVORA.PPD"
*Manufacturer: "Stivora"
*Product: "(Etichette %1 dpi)"
*ModelName: "Etichette %1 dpi"
*ShortNickName: "Etichette %1 dpi"
*NickName: "Etichette %1 dpi"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsModelNumber: 0
*cupsManualCopies: True
*cupsFilter2: "application/vnd.cups-raster application/vnd.cups-raster 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A6
*PageSize A6/A6: "<</PageSize[297 420]/ImagingBBox null>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A6
*PageRegion A6/A6: "<</PageSize[297 420]/ImagingBBox null>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A6
*ImageableArea A6/A6: "0 0 297 420"
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: A6
*PaperDimension A6/A6: "297 420"
*PaperDimension A4/A4: "595 842"
*OpenUI *Resolution/Resolution: PickOne
*OrderDependency: 10 AnySetup *Resolution
*DefaultResolution: %1dpi
*Resolution %1dpi/%1 dpi: "<</HWResolution[%1 %1]/cupsBitsPerColor 1/cupsColorSpace 3/cupsColorOrder 0>>setpagedevice"
*CloseUI: *Resolution
*DefaultFont: Courier
*Font Courier: Standard "(001.004)" Standard ROM
)ppd")
        .arg(coda.dpi);
}

} // namespace

// QTemporaryDir replaces the XXXXXX in the template with a unique name.
CupsPrivato::CupsPrivato(const QList<Coda>& code)
    : cartella_(QStringLiteral("/tmp/stivora-cups-XXXXXX"))
{
    // The search covers only these folders; without cupsd or the pdftopdf filter, the reason is
    // set and nothing is started.
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/sbin", "/usr/bin"});
    if (cupsd.isEmpty() || !QFileInfo::exists(QStringLiteral("/usr/lib/cups/filter/pdftopdf"))) {
        motivo_ = QStringLiteral("cupsd or the CUPS filters are not installed (scripts/setup.sh installs them)");
        return;
    }
    if (!cartella_.isValid()) {
        motivo_ = QStringLiteral("no scratch folder for the scheduler");
        return;
    }
    const QString base = cartella_.path();
    // The scheduler, run by root, runs its filters as another user: they must reach its folders.
    QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                    | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // The subfolders that the configuration below names for state, cache, spool, logs and each
    // device's output.
    for (const char* sotto : {"ppd", "uscite", "log", "spool/tmp", "cache", "stato"})
        QDir(base).mkpath(QString::fromLatin1(sotto));
    // SystemGroup is the group of this process, or root when the group has no entry.
    const group* gruppo = getgrgid(getgid());
    const QString socket = base + QStringLiteral("/cups.sock");
    // The writes are chained with &&, so after the first failed write the rest are skipped and the
    // single check below reports it.
    bool ok = scrivi(base + QStringLiteral("/cups-files.conf"),
                     QStringLiteral("ServerRoot %1\nStateDir %1/stato\nCacheDir %1/cache\nDataDir /usr/share/cups\n"
                                    "ServerBin /usr/lib/cups\nDocumentRoot /usr/share/cups/doc-root\n"
                                    "RequestRoot %1/spool\nTempDir %1/spool/tmp\nAccessLog %1/log/access_log\n"
                                    "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\nPrintcap %1/printcap\n"
                                    "FileDevice Yes\nSystemGroup %2\n")
                         .arg(base, QString::fromLocal8Bit(gruppo ? gruppo->gr_name : "root")));
    // Anyone may do anything: only this process talks to its socket.
    ok = ok
         && scrivi(base + QStringLiteral("/cupsd.conf"),
                   QStringLiteral("Listen %1\nBrowsing No\nLogLevel info\nWebInterface No\nDefaultAuthType None\n"
                                  "DefaultPolicy libera\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                  "<Policy libera>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                       .arg(socket));
    QString stampanti;
    // Each queue becomes a DefaultPrinter block when predefinita is set and a Printer block
    // otherwise, closed with the same tag. Its device is the file uscite/<name>; ferma sets it
    // Stopped and rifiuta sets Accepting No.
    for (const Coda& c : code) {
        ok = ok && scrivi(QStringLiteral("%1/ppd/%2.ppd").arg(base, c.nome), ppd(c));
        stampanti += QStringLiteral("<%1 %2>\nInfo Etichette %3 dpi\nDeviceURI file://%4/uscite/%2\nState %5\n"
                                    "Accepting %6\nShared No\n</%7>\n")
                         .arg(c.predefinita ? QStringLiteral("DefaultPrinter") : QStringLiteral("Printer"), c.nome)
                         .arg(c.dpi)
                         .arg(base, c.ferma ? QStringLiteral("Stopped") : QStringLiteral("Idle"),
                              c.rifiuta ? QStringLiteral("No") : QStringLiteral("Yes"),
                              c.predefinita ? QStringLiteral("DefaultPrinter") : QStringLiteral("Printer"));
    }
    ok = ok && scrivi(base + QStringLiteral("/printers.conf"), stampanti);
    if (!ok) {
        motivo_ = QStringLiteral("the scheduler's configuration cannot be written in %1").arg(base);
        return;
    }

    // With both channels merged, readAll in the failure message below holds everything cupsd
    // printed.
    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground as this child process, so it can be watched and terminated;
    // -c and -s give it the two files written above.
    cupsd_.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), base + QStringLiteral("/cupsd.conf"),
                         QStringLiteral("-s"), base + QStringLiteral("/cups-files.conf")});
    if (!cupsd_.waitForStarted(testsupport::AttesaMassimaMs)) {
        motivo_ = QStringLiteral("cupsd does not start: %1").arg(cupsd_.errorString());
        return;
    }
    // This process and the programs it starts ask this scheduler; libcups keeps the server it first
    // found, so it is told too.
    qputenv("CUPS_SERVER", socket.toLocal8Bit());
    // The variable covers programs started later, and cupsSetServer covers libcups in this
    // process, which would otherwise keep the server it found first.
    cupsSetServer(socket.toLocal8Bit().constData());
    const QDeadlineTimer scadenza(testsupport::AttesaMassimaMs);
    // Polls until the scheduler lists as many destinations as there are queues. The socket file is
    // checked first, so no request is made before cupsd has created it.
    for (;;) {
        cups_dest_t* dest = nullptr;
        const int trovate = QFileInfo::exists(socket) ? cupsGetDests2(CUPS_HTTP_DEFAULT, &dest) : 0;
        cupsFreeDests(trovate, dest);
        if (trovate == code.size())
            break;
        // Waiting for its end is what tells whether it has ended.
        if (cupsd_.waitForFinished(50) || scadenza.hasExpired()) {
            motivo_ = QStringLiteral("cupsd did not start with its %1 queues: %2 %3")
                          .arg(code.size())
                          .arg(QString::fromLocal8Bit(cupsd_.readAll()), log());
            return;
        }
    }
}

CupsPrivato::~CupsPrivato()
{
    // Asks cupsd to stop and kills it if it has not ended within 5 seconds.
    if (cupsd_.state() != QProcess::NotRunning) {
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(5000)) {
            cupsd_.kill();
            cupsd_.waitForFinished(5000);
        }
    }
    // Undoes both server settings made in the constructor, so later code does not ask a scheduler
    // that is gone.
    qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}

QString CupsPrivato::log() const
{
    // Only the last 4000 bytes of the error log, enough for a failure message; empty when the log
    // cannot be read.
    QFile f(cartella_.path() + QStringLiteral("/log/error_log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll().right(4000)) : QString();
}

int CupsPrivato::lavori(const QString& coda) const
{
    cups_job_t* elenco = nullptr;
    // An error count from cupsGetJobs2 is reported as 0 jobs.
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &elenco, coda.toLocal8Bit().constData(), 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(n, elenco);
    return std::max(n, 0);
}

bool CupsPrivato::rifiutaLavori(const QString& coda) const
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     coda.toLocal8Bit().constData());
    ipp_t* richiesta = ippNewRequest(IPP_OP_CUPS_REJECT_JOBS);
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, richiesta, "/admin/"));
    // Success is any IPP status up to ok-conflicting, the successful range.
    return cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
}

// lavori is the number of jobs to wait for; the path is returned only once at least that many
// exist and all have ended.
QString CupsPrivato::uscita(const QString& coda, int lavori) const
{
    const QByteArray nome = coda.toLocal8Bit();
    const QDeadlineTimer scadenza(testsupport::AttesaMassimaMs);
    while (!scadenza.hasExpired()) {
        cups_job_t* elenco = nullptr;
        const int tutti = cupsGetJobs2(CUPS_HTTP_DEFAULT, &elenco, nome.constData(), 0, CUPS_WHICHJOBS_ALL);
        int fatti = 0;
        bool falliti = false;
        for (int i = 0; i < tutti; ++i) {
            // States from canceled upward are final; a canceled or aborted job counts as a failure
            // and ends the wait at once.
            fatti += elenco[i].state >= IPP_JSTATE_CANCELED ? 1 : 0;
            falliti = falliti || elenco[i].state == IPP_JSTATE_ABORTED || elenco[i].state == IPP_JSTATE_CANCELED;
        }
        cupsFreeJobs(tutti, elenco);
        if (falliti) {
            ADD_FAILURE() << "a job of " << nome.constData() << " failed:\n" << log().toStdString();
            return {};
        }
        // For example, with lavori 1 and one completed job, tutti is 1 and fatti is 1, so the
        // output path is returned.
        if (tutti >= lavori && fatti == tutti)
            return cartella_.path() + QStringLiteral("/uscite/") + coda;
        QThread::msleep(50);
    }
    ADD_FAILURE() << "the jobs of " << nome.constData() << " did not end within " << testsupport::AttesaMassimaMs
                  << " ms:\n"
                  << log().toStdString();
    return {};
}

// Reads only the first page header and accepts only one bit per pixel in K or W; anything else
// returns a RasterCups with no page.
RasterCups LeggiRasterCups(const QString& file)
{
    RasterCups raster;
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    if (fd < 0)
        return raster;
    cups_raster_t* lettore = cupsRasterOpen(fd, CUPS_RASTER_READ);
    cups_page_header2_t h;
    if (lettore && cupsRasterReadHeader2(lettore, &h) && h.cupsBitsPerPixel == 1
        && (h.cupsColorSpace == CUPS_CSPACE_K || h.cupsColorSpace == CUPS_CSPACE_W)) {
        raster.dpiX = int(h.HWResolution[0]);
        raster.dpiY = int(h.HWResolution[1]);
        QImage pagina(int(h.cupsWidth), int(h.cupsHeight), QImage::Format_Grayscale8);
        // One buffer, reused for each row, of the header's bytes per line, which may include
        // padding beyond the width.
        QByteArray riga(int(h.cupsBytesPerLine), Qt::Uninitialized);
        // K: a set bit is ink; W: a clear one.
        const bool inchiostro = h.cupsColorSpace == CUPS_CSPACE_K;
        bool intera = true;
        // Stops at the first short read; a partial page is then dropped, while the resolution
        // stays filled in.
        for (int y = 0; y < pagina.height() && intera; ++y) {
            intera = cupsRasterReadPixels(lettore, reinterpret_cast<unsigned char*>(riga.data()), h.cupsBytesPerLine)
                     == h.cupsBytesPerLine;
            uchar* punti = pagina.scanLine(y);
            for (int x = 0; x < pagina.width(); ++x) {
                // Bits are read most significant first: for x = 10 the bit comes from byte 1,
                // shifted right by 5.
                const bool bit = (uchar(riga[x / 8]) >> (7 - x % 8)) & 1;
                punti[x] = bit == inchiostro ? 0 : 255;
            }
        }
        if (intera)
            raster.pagina = pagina;
    }
    if (lettore)
        cupsRasterClose(lettore);
    ::close(fd);
    return raster;
}

} // namespace testsupport
