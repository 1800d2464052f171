#pragma once
// The designer's commands on a stand-in window: the fixture the tests of the object commands, the file
// commands and the code export share, with the three command classes as the window wires them.

#include "PaginaFinta.h"
#include "common/TestSupport.h"
#include "designer/EsportazioneCodice.h"
#include "designer/FileDesigner.h"
#include "designer/OggettiDesigner.h"
#include "platform/Messenger.h"
#include "print/LumoPrint.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

class ComandiTest : public ::testing::Test
{
protected:
    void SetUp() override { p.pagina.show(); }

    // A picture file w x h pixels at 96 dpi in the scratch folder.
    QString immagine(const QString& nome, int w, int h, QColor colore = Qt::blue)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(colore);
        img.setDotsPerMeterX(3780);
        img.setDotsPerMeterY(3780);
        const QString file = cartella.file(nome);
        img.save(file);
        return file;
    }

    LbShape* nuovoTesto(qint32 shape, const QString& caption)
    {
        p.dialoghi.caption = caption;
        LbShape* o = oggetti.AddShape(shape);
        p.dialoghi.caption.reset();
        return o;
    }

    LbShape* nuovaImmagine(const QString& file)
    {
        p.dialoghi.file = {file};
        return oggetti.AddShape(FormaModulo::Immagine);
    }

    // The designer's test print: the pages its preview shows (0 when none opens).
    int pagineStampaProva()
    {
        int pagine = 0;
        LumoPrint::ImpostaFinestraAnteprima([&](LumoPrint& m) { pagine = m.PagineTotAnteprima(); });
        files.StampaRpt();
        LumoPrint::ImpostaFinestraAnteprima({});
        return pagine;
    }

    QStringList testi() const
    {
        QStringList t;
        for (const auto& m : messaggi.messages)
            t << m.text;
        return t;
    }

    testsupport::ProgramFolderFixture cartella{false};
    platform::RecordingMessenger messaggi;
    PaginaFinta p;
    OggettiDesigner oggetti{p};
    FileDesigner files{p, oggetti};
    EsportazioneCodice codice{p, files};
};
