#include "MotoreFixture.h"

#include "model/StatoCondiviso.h"
#include "print/Stampanti.h"

#include <QPageSize>

void MotoreFixture::SetUp()
{
    cartella.emplace(false);
    messaggi.emplace();
    Stampanti::DefinisciStampantePdf(NomeStampante, QPageSize(QPageSize::A4), QMarginsF(4.2, 4.2, 4.2, 4.2), 300);
    Impostazioni().StampanteEtichette = NomeStampante;
    motore = std::make_unique<LumoPrint>();
    ASSERT_EQ(Stampanti::NomeCorrente(), NomeStampante);
    const QSizeF area = Stampanti::AreaStampabileMm();
    registro = std::make_unique<DispositivoRegistrato>(qRound(area.width() * PxPerMm), qRound(area.height() * PxPerMm),
                                                       254);
    superficie = std::make_unique<SuperficieDispositivo>(registro.get());
    motore->setFontName(QStringLiteral("Liberation Sans"));
    motore->setFontSize(10);
}

void MotoreFixture::TearDown()
{
    LumoPrint::ImpostaFinestraAnteprima({});
    motore.reset();
    Stampanti::AnnullaDocumento();
    Stampanti::ImpostaCorrente(Stampanti::NomeStampantePdf);
    Stampanti::RimuoviStampantiDefinite();
    superficie.reset();
    registro.reset();
    messaggi.reset();
    cartella.reset();
}

void MotoreFixture::disegnaSuRegistro()
{
    motore->setDestinazione(superficie.get());
    motore->setFontName(QStringLiteral("Liberation Sans"));
    motore->setFontSize(10);
}
