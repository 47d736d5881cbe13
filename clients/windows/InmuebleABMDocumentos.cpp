// The property editor's documents: the sheet's print, PDF and mail, and the
// appraisal's preview, PDF and mail (asked for by the appraisal page). Kept
// apart from the editor's pages.
#include "clients/rules/FichaInmueble.h"
#include "clients/windows/ImpresionInmueble.h"
#include "clients/windows/InmuebleABM.h"
#include "clients/windows/PaginaInmueblePublicos.h"
#include "clients/windows/PaginaInmuebleTasacion.h"
#include "db/Registro.h"
#include "session/Globales.h"
#include "widgets/Impresion.h"
#include "widgets/VistaPrevia.h"
#include "widgets/ZupelControles.h"
#include "windows/SendMail.h"

// These three pass false, the sheet; the appraisal page enters the same path with true through the
// callback set in CrearPaginas.
void TFInmuebleABM::AImprimirExecute() { Documento(false, TAccionDocumento::Vista); }
void TFInmuebleABM::AGuardarComoPDFExecute() { Documento(false, TAccionDocumento::Pdf); }
void TFInmuebleABM::AEnviarPorMailExecute() { Documento(false, TAccionDocumento::Mail); }

// The layout of the setting, then the preview, the PDF the user places, or
// the PDF in "Fichas" and the mail.
void TFInmuebleABM::Documento(bool tasacion, TAccionDocumento accion)
{
    // One setting governs both the sheet and the appraisal, so an invalid layout stops either
    // before a document is created.
    const int formato = ParametrosEmpresa.idFormatoFichaInmueble;
    if (!FichaInmueble::FormatoValido(formato)) {
        MensajeInformacion(FichaInmueble::SinFormato);
        return;
    }
    const auto tipo = tasacion ? DocumentoInmueble::TTipo::Tasacion : DocumentoInmueble::TTipo::Ficha;
    const FichaInmueble::TCaracteristicas c = FichaInmueble::Caracteristicas(m_dm->qInmueble->Valores(), m_dm->GrupoDelTipo());
    const int id = m_dm->IdInmueble();
    // Filled only by the mail branch inside the lambda and read after it as the attachment.
    QString ruta;
    const bool hecho = Impresion::ConAvisoDeError([&] {
        if (accion == TAccionDocumento::Vista) {
            Impresion::VistaPrevia(DocumentoInmueble::Crear(tipo, formato, id, c)->Preparar(), this);
        } else if (accion == TAccionDocumento::Pdf) {
            // The document is created before the user is asked for a place, so a failure there
            // comes before the question. An empty destination means the user cancelled, and no
            // file is written.
            const auto r = DocumentoInmueble::Crear(tipo, formato, id, c, true);
            const QString destino = Impresion::ElegirArchivoPdf(DocumentoInmueble::NombreArchivo(tipo, m_codigo));
            if (!destino.isEmpty()) GuardarPDF(*r, destino);
        } else {
            ruta = DocumentoInmueble::EscribirEnFichas(tipo, formato, id, m_codigo, c);
        }
    });
    // Preview and PDF end here. Mail goes on only when the file was written, since there would be
    // nothing to attach.
    if (!hecho || accion != TAccionDocumento::Mail) return;
    // The type and the places are taken from the combos as text, because the mail needs names and
    // not ids.
    const FichaInmueble::TDatosMail datos{m_codigo,
                                          DBLCBTipo->currentText(),
                                          PPublicos->DBLCProvincia->currentText(),
                                          PPublicos->DBLCLocalidad->currentText(),
                                          PPublicos->DBEDireccion->text(),
                                          id};
    TFSendMail m(this);
    // The sheet's mail opens with no recipient, for the user to fill in; the appraisal's starts
    // with the applicant's address from its page.
    if (!tasacion) m.Inicializar(QString(), FichaInmueble::AsuntoFicha(m_codigo), FichaInmueble::CuerpoFicha(formato, datos));
    else m.Inicializar(PTasacion->MailSolicitante(), FichaInmueble::AsuntoTasacion(m_codigo), FichaInmueble::CuerpoTasacion(datos));
    m.AdjuntarArchivo(ruta);
    // Cancelling ends without a message; the PDF already written is not removed here.
    if (m.exec() != QDialog::Accepted) return;
    MensajeInformacion(tasacion ? QStringLiteral("Se envió correctamente la tasación del inmueble por mail.")
                                : QStringLiteral("Se envió correctamente la ficha del inmueble por mail."));
}
