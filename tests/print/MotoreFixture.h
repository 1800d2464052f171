#pragma once
// A print engine on a PDF printer whose non-printable offsets are 4.2 mm on every side (rounded to its
// 300 dpi pixels, as a real printer reports them), in a scratch program folder, with every message box
// recorded. `registro` is a recording device of the printable area's size at 10 pixels per millimetre;
// disegnaSuRegistro() makes it the engine's target, so tests read where shapes land in pixels.

#include "DispositivoRegistrato.h"
#include "common/StampaQString.h"
#include "common/TestSupport.h"
#include "print/LumoPrint.h"
#include "print/Superficie.h"
#include "platform/Messenger.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

class MotoreFixture : public ::testing::Test
{
protected:
    static inline const QString NomeStampante = QStringLiteral("Prova 4,2 mm");
    static constexpr double PxPerMm = 10.0;

    void SetUp() override;
    void TearDown() override;
    void disegnaSuRegistro();

    // Device pixels of a paper position on the recording device.
    double pxX(double xCarta) const { return (xCarta + motore->AreaNonStampabileX()) * PxPerMm; }
    double pxY(double yCarta) const { return (yCarta + motore->AreaNonStampabileY()) * PxPerMm; }

    std::optional<testsupport::ProgramFolderFixture> cartella;
    std::optional<platform::RecordingMessenger> messaggi;
    std::unique_ptr<LumoPrint> motore;
    std::unique_ptr<DispositivoRegistrato> registro;
    std::unique_ptr<SuperficieDispositivo> superficie;
};
