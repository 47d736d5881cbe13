/*
 * Builds the printed quote by placing named elements in the bands of the inherited receipt layout
 * and then filling them from the stored record. Armar chooses the concrete layout from the company
 * setting, the constructors add the elements, and Cargar reads the quote and its client and sets
 * each text by name. Two virtual hooks let the layouts differ: EnLetras words the total and
 * CargarEmpresa adds the agency's data. Because filling goes by name, a name used in a constructor
 * must stay equal to the one used when filling.
 */
#include "sales_cash/rules/ImpresionPresupuesto.h"
#include "sales_cash/rules/PresupuestoABM.h"
#include "clients/rules/Persona.h"
#include "base/EnLetras.h"
#include "base/Funciones.h"
#include "db/FuncionesBD.h"
#include "session/Globales.h"


TFImpresionPresupuesto::TFImpresionPresupuesto()
{
    titulo = QStringLiteral("Presupuesto");
    // QRBand1 is not created here, so it has to come from the inherited receipt layout, whose
    // constructor runs before this body.
    TBanda *t = Banda(QStringLiteral("QRBand1"));
    t->Texto(QStringLiteral("QRLCategoriaIvaRotulo"), QRectF(100, 48, 25, 5), QStringLiteral("Categoría IVA:"), FuenteFormulario(10));
    t->Texto(QStringLiteral("QRLCategoriaIva"), QRectF(125, 48, 44, 5), QString(), FuenteFormulario(10)).elidir = true;
    t->Texto(QStringLiteral("QRLFecha"), QRectF(100, 18, 49, 5), QString(), FuenteFormulario(10));
    // The generic layout's constructor fetches this band by its name; it can do so because this
    // base constructor has already run.
    TBanda &c = AgregarBanda(TTipoBanda::Resumen, 60, QStringLiteral("QRBandCuerpo"));
    c.Texto(QStringLiteral("QRLLetrasRotulo"), QRectF(5, 0, 45, 5), QStringLiteral("Recibi(mos) la suma de :"), FuenteFormulario(10));
    // The words wrap in their box; a smaller size should their lines not fit it, never cut.
    TElemento &letras = c.Texto(QStringLiteral("QRLLetras"), QRectF(50, 0, 99, 10), QString(), FuenteFormulario(10));
    letras.multilinea = true;
    letras.encoger = true;
    c.Texto(QStringLiteral("QRLConceptoRotulo"), QRectF(5, 12, 45, 5), QStringLiteral("En concepto de :"), FuenteFormulario(10));
    c.Texto(QStringLiteral("QRMDetalle"), QRectF(5, 18, 100, 40), QString(), FuenteFormulario(9)).multilinea = true;
    // The detail box ends at 5 + 100 = 105, where this one begins at the same height, so the
    // amounts stand right-aligned beside the detail up to 105 + 44 = 149.
    TElemento &importes = c.Texto(QStringLiteral("QRMImportes"), QRectF(105, 18, 44, 40), QString(), FuenteFormulario(9),
                                  Qt::AlignRight | Qt::AlignTop);
    importes.multilinea = true;
    importes.encoger = true;
    TBanda *p = Banda(QStringLiteral("QRBand3"));
    p->Texto(QStringLiteral("QRLTotalRotulo"), QRectF(60, 74, 19, 6), QStringLiteral("TOTAL :"), FuenteFormulario(10, true));
}

void TFImpresionPresupuesto::Cargar(int idPresupuesto, const TCargaLogo &logo)
{
    // This raises when the quote is missing, so no element has been touched by then.
    const PresupuestoABM::TPresupuesto q = PresupuestoABM::Cargar(idPresupuesto);
    TPersona cliente;
    cliente.Cargar(q.idPersona);
    // A client with no locality prints an empty text, and no name lookup is made for it.
    SetEncabezado(cliente.Nombre, cliente.Direccion, QString(), QString(), cliente.CUIT,
                  cliente.idLocalidad > 0 ? GetNombreLocalidad(cliente.idLocalidad) : QString(), q.fecha);
    // The pre-printed sheets carry "20" before the year.
    if (q.fecha.isValid()) SetTexto(QStringLiteral("QRLAnio"), QString::number(q.fecha.year() - 2000));
    SetTexto(QStringLiteral("QRLFecha"), FechaCortaImp(q.fecha));
    SetTexto(QStringLiteral("QRLCategoriaIva"), GetDescripcionCondicionIva(cliente.idCondIVA));
    SetTotal(q.total);
    // The virtual call works here because the object is complete; from this class's constructor
    // the derived override could not be reached.
    SetTexto(QStringLiteral("QRLLetras"), EnLetras(q.total));
    SetTexto(QStringLiteral("QRMDetalle"), q.detalle);
    SetTexto(QStringLiteral("QRMImportes"), q.detalleImportes);
    nombreArchivo = QStringLiteral("Presupuesto_") + QString::number(idPresupuesto);
    CargarEmpresa(logo);
}

TFImpresionPresupuestoGenerico::TFImpresionPresupuestoGenerico()
{
    TBanda *t = Banda(QStringLiteral("QRBand1"));
    t->Texto(QStringLiteral("QRLEmpresa"), QRectF(30, 0, 60, 7), QString(), FuenteFormulario(12, true));
    t->Texto(QStringLiteral("QRLTelefonos"), QRectF(30, 8, 60, 5), QString(), FuenteFormulario(9));
    // The logo box starts hidden and CargarEmpresa shows it only once an image has loaded, so
    // without a logo the space stays blank.
    t->Imagen(QStringLiteral("QRILogo"), QRectF(0, 0, 28, 20)).visible = false;
    t->Texto(QStringLiteral("QRLRecibo"), QRectF(100, 0, 30, 7), QStringLiteral("Recibo"), FuenteFormulario(14, true));
    t->Texto(QStringLiteral("QRLX"), QRectF(88, 0, 8, 8), QStringLiteral("X"), FuenteFormulario(16, true), Qt::AlignCenter).bordes =
        TodosLosBordes;
    t->Texto(QStringLiteral("QRLNoValido"), QRectF(75, 9, 34, 4), QStringLiteral("No válido como factura"), FuenteFormulario(7), Qt::AlignCenter);
    TBanda *c = Banda(QStringLiteral("QRBandCuerpo"));
    c->Texto(QStringLiteral("QRLDetalles"), QRectF(5, 12, 40, 5), QStringLiteral("DETALLES:"), FuenteFormulario(9, true)).visible = true;
    c->Texto(QStringLiteral("QRLTotales"), QRectF(105, 12, 44, 5), QStringLiteral("TOTALES:"), FuenteFormulario(9, true),
             Qt::AlignRight | Qt::AlignVCenter);
    TBanda *p = Banda(QStringLiteral("QRBand3"));
    // The line runs from 90 to 149, and the caption's box has the same start and width (59), so
    // the centred words fall under its middle.
    p->Linea(QPointF(90, 95), QPointF(149, 95));
    p->Texto(QStringLiteral("QRLFirma"), QRectF(90, 96, 59, 5), QStringLiteral("Firma y aclaración"), FuenteFormulario(9), Qt::AlignCenter);
}

QString TFImpresionPresupuestoGenerico::EnLetras(Currency total) const { return QStringLiteral("Pesos ") + ImporteEnLetras(total); }

// With no current company the name stays empty and the phones line is just its "Tel: " label. A
// null image skips the logo without stopping the print.
void TFImpresionPresupuestoGenerico::CargarEmpresa(const TCargaLogo &logo)
{
    const TEmpresa *e = EmpresaActual();
    SetTexto(QStringLiteral("QRLEmpresa"), e ? e->Nombre : QString());
    SetTexto(QStringLiteral("QRLTelefonos"), QStringLiteral("Tel: ") + (e ? e->telefonos : QString()));
    // The logo only from its local file, and only when it is an image.
    if (e && logo && !e->rutalogo.trimmed().isEmpty()) {
        const QImage imagen = logo(e->rutalogo, QString());
        if (!imagen.isNull()) {
            TElemento &i = E(QStringLiteral("QRILogo"));
            i.imagen = imagen;
            i.visible = true;
        }
    }
}

QString TFImpresionPresupuestoFD::EnLetras(Currency total) const
{
    // The form has no room for cents: the whole part only.
    return QStringLiteral("Pesos ") + EnteroEnLetras(total.Raw() / 10000);
}

std::unique_ptr<TFImpresionPresupuesto> ImpresionPresupuesto::Armar(int idPresupuesto, const TCargaLogo &logo)
{
    std::unique_ptr<TFImpresionPresupuesto> r;
    // A setting of 4 gives the pre-printed form, 6 the generic one and 5 none. The null return
    // comes before the quote is read, so callers must test the pointer.
    switch (PresupuestoABM::FormatoDe(ParametrosEmpresa.idFormatoImpPagoInq)) {
    case PresupuestoABM::TFormato::Generico: r = std::make_unique<TFImpresionPresupuestoGenerico>(); break;
    case PresupuestoABM::TFormato::Preimpreso: r = std::make_unique<TFImpresionPresupuestoFD>(); break;
    case PresupuestoABM::TFormato::NoDisponible: return nullptr;
    }
    r->Cargar(idPresupuesto, logo);
    return r;
}
