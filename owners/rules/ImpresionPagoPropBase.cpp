/*
 * Holds what the owner receipt layouts share: a base report with hidden, named elements, a context
 * that caches contracts, and the rules for periods, capped rents, passed-on lines, fees and
 * letterhead. A layout's Armar receives the context, which refers to the receipt's data without
 * copying it, so that data must outlive the context. The rule functions take a rent row, with its
 * contract where needed, and return texts, amounts or lines without changing their input. Header
 * values are written by element name, and a name the layout lacks is skipped.
 */
#include "owners/rules/ImpresionPagoPropBase.h"
#include "owners/rules/PeriodoEnLetras.h"
#include "contracts/rules/Alquiler.h"
#include "base/EnLetras.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/FuncionesBD.h"
#include "report/ComprobanteGenerico.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"

// Adds each rent's total, not its totalProp, so the result can differ from totalAlquileresProp. No
// rents give a default Currency.
Currency TDatosReciboProp::TotalAlquileres() const
{
    Currency s;
    for (const TAlquilerPagadoProp &a : alquileres) s += a.total;
    return s;
}

Currency TDatosReciboProp::TotalItems() const
{
    Currency s;
    for (const TItemReciboProp &i : items) s += i.monto;
    return s;
}

// ---- Context -------------------------------------------------------------------

TContextoReciboProp::TContextoReciboProp(const TDatosReciboProp &d, std::function<QImage(const QString &, const QString &)> logo)
    : datos(d), m_logo(std::move(logo))
{
}

// Defined here because the header only declares TAlquiler, and destroying the unique_ptr values
// needs the complete type.
TContextoReciboProp::~TContextoReciboProp() = default;

const TAlquiler &TContextoReciboProp::Contrato(int idAlquiler) const
{
    // The first request for an id creates an empty entry that is filled below; later ones reuse
    // it. The returned reference stays valid while the context lives, since entries are never
    // removed or replaced.
    auto &a = m_contratos[idAlquiler];
    if (!a) {
        a = std::make_unique<TAlquiler>();
        a->Cargar(idAlquiler);
    }
    return *a;
}

QImage TContextoReciboProp::Logo(const QString &ruta, const QString &url) const
{
    // A blank path returns a null image without calling either loader, even when a url is given.
    if (ruta.trimmed().isEmpty()) return {};
    // A function given to the constructor takes the place of the standard loader. Before :: the
    // compiler ignores functions, so Logo there is not this method.
    return m_logo ? m_logo(ruta, url) : Logo::Cargar(ruta, url);
}

bool TContextoReciboProp::FacturaElectronica() const
{
    return !datos.idCondIVA.trimmed().isEmpty() && UsaFacturacionElectronica(datos.idCondIVA.trimmed());
}

// ---- Base ------------------------------------------------------------------------

TFImpresionPagoPropBase::TFImpresionPagoPropBase()
{
    tamano = QPageSize(QPageSize::A4);
    margenes = QMarginsF(10, 10, 10, 10);
    titulo = QStringLiteral("Recibo de propietario");
    // Must come after the margins are assigned, since it replaces only top and left; right and
    // bottom stay at 10.
    AplicarMargenes();
    // The reference labels of the pre-printed paper, printed only where a layout shows them.
    TBanda &t = AgregarBanda(TTipoBanda::Titulo, 60, QStringLiteral("QRBand1"));
    const auto rotulo = [&](const QString &nombre, const QString &texto, double x, double y) {
        t.Texto(nombre, QRectF(x, y, 25, 5), texto, FuenteFormulario(10)).visible = false;
    };
    rotulo(QStringLiteral("QRLReferencia"), QStringLiteral("LINEA DE REFERENCIA NO SE IMPRIME"), 0, 0);
    rotulo(QStringLiteral("QRLSeniorRotulo"), QString::fromUtf8("Señor:"), 5, 30);
    rotulo(QStringLiteral("QRLDomicilioRotulo"), QStringLiteral("Domicilio:"), 5, 36);
    rotulo(QStringLiteral("QRLLocalidadRotulo"), QStringLiteral("Localidad:"), 5, 42);
    rotulo(QStringLiteral("QRLCuitRotulo"), QStringLiteral("Cuit:"), 5, 48);
    rotulo(QStringLiteral("QRLIVARotulo"), QStringLiteral("IVA"), 100, 48);
    rotulo(QStringLiteral("QRLTotalRotulo"), QStringLiteral("Total son $"), 60, 55);
    // Placeholders for the values: they start hidden, without text and at the band's corner.
    // Filling one with Poner does not show it; that takes Mostrar or the layout itself.
    for (const char *n : {"QRLSenior", "QRLDomicilio", "QRLLocalidad", "QRLCuit", "QRLDia", "QRLMes", "QRLAnio", "QRLTotal"})
        t.Texto(QString::fromLatin1(n), QRectF(0, 0, 10, 5), QString(), FuenteFormulario(10)).visible = false;
}

void TFImpresionPagoPropBase::AplicarMargenes()
{
    margenes.setTop(ParametrosEmpresa.MargenTopImpProp);
    margenes.setLeft(ParametrosEmpresa.MargenleftImpProp);
}

void TFImpresionPagoPropBase::Poner(const QString &elemento, const QString &texto)
{
    // A missing element is no error, so common code can fill every name whatever the layout kept.
    // A misspelt name passes just as silently.
    if (TElemento *e = Elemento(elemento)) e->texto = texto;
}

void TFImpresionPagoPropBase::Mostrar(const QString &elemento, bool visible)
{
    if (TElemento *e = Elemento(elemento)) e->visible = visible;
}

// The two unnamed parameters are the receipt number and the VAT condition. The base has no value
// element for them, so passing them here prints nothing.
void TFImpresionPagoPropBase::CargarEncabezado(const QString &nombre, const QString &direccion, const QString &, const QString &,
                                               const QString &cuit, const QString &localidad, const QDate &fecha)
{
    // An invalid date blanks day, month and year rather than printing zeros.
    Poner(QStringLiteral("QRLDia"), fecha.isValid() ? QString::number(fecha.day()) : QString());
    Poner(QStringLiteral("QRLMes"), fecha.isValid() ? QString::number(fecha.month()) : QString());
    Poner(QStringLiteral("QRLAnio"), fecha.isValid() ? QString::number(fecha.year()) : QString());
    Poner(QStringLiteral("QRLSenior"), nombre);
    Poner(QStringLiteral("QRLDomicilio"), direccion);
    Poner(QStringLiteral("QRLLocalidad"), localidad);
    Poner(QStringLiteral("QRLCuit"), cuit);
}

void TFImpresionPagoPropBase::SetTotal(Currency importe) { SetTotalTexto(FormatearImporte(importe, 2)); }

// ---- Shared rules ------------------------------------------------------------------

namespace ReciboPropietario {
QString TextoPeriodoPago(int mes, int anio, int mesHasta, int anioHasta)
{
    // A range that ends where it starts reads as one month: 3/2014 to 3/2014 gives the single
    // form, while 3/2014 to 3/2015 stays a range because the year differs.
    return PeriodoEnLetras(mes, anio, mesHasta, anioHasta, mesHasta > 0 && (mesHasta != mes || anioHasta != anio));
}

QString TextoDiasParciales(const TAlquiler &a, int nroPago, int anio, int mes, bool siempreElPrimero)
{
    int n = 0;
    const QDate inicio = a.GetFechaInicio();
    // Counts the starting day itself: a contract starting on 20 March gives 31 - 20 + 1 = 12, so
    // "12 días de ".
    if (nroPago == 1 && inicio.isValid() && (siempreElPrimero || inicio.day() != 1)) n = inicio.daysInMonth() - inicio.day() + 1;
    // A contract without duration has no end to compare. Otherwise an end on the 10th of the month
    // paid gives 10.
    if (a.duracionContrato > 0) {
        const QDate fin = a.GetFechaFinContrato(true);
        if (fin.isValid() && fin.month() == mes && fin.year() == anio) n = fin.day();
    }
    return n > 0 ? QString::number(n) + QString::fromUtf8(" días de ") : QString();
}

// The arguments go month, month, year, year, while TextoPeriodoPago takes month, year, month,
// year. All are int, so a mix-up compiles. Here any nonzero mesHasta makes a range, even for the
// same month.
QString TextoPeriodo(int mes, int mesHasta, int anio, int anioHasta)
{
    return PeriodoEnLetras(mes, anio, mesHasta, anioHasta, mesHasta != 0, {QStringLiteral(" "), QStringLiteral(" ")});
}

QString TextoNroPago(int nroPago, int duracion)
{
    return duracion != 0 ? QStringLiteral(" [ pago %1 / %2 ] ").arg(nroPago).arg(duracion) : QStringLiteral(" [ pago %1 ] ").arg(nroPago);
}

Currency ImporteTopeado(const TAlquilerPagadoProp &f, const TAlquiler &a, Currency tope)
{
    // A cap of zero or less means no cap, not a rent of zero.
    if (!AplicaTopeFacturableAlq(a.Inmueble.idTipoInmueble) || tope <= Currency()) return f.montoAlquilerConDesctos;
    // With a cap of 1000 and a proportional discount of 400 the limit is 600: a rent of 800 comes
    // out as 600, and one of 500 is unchanged.
    const Currency limite = tope - FuncionesCobranzas::CalcularDescuentoTopeProporcional(f.nroPago, f.mes, f.anio, a);
    return f.montoAlquilerConDesctos > limite ? limite : f.montoAlquilerConDesctos;
}

// Takes the cap from the contract for the row's instalment, not from the topeFacturable stored in
// the row.
Currency ImporteTopeado(const TAlquilerPagadoProp &f, const TAlquiler &a) { return ImporteTopeado(f, a, a.GetTopeFacturableDelMes(f.nroPago)); }

Currency ParteDeLinea(Currency monto, const TAlquilerPagadoProp &f, const TAlquiler &a)
{
    // The line is kept whole when the discounted rent equals the full rent, or when a price change
    // begins in that instalment's month.
    if (f.montoAlquilerConDesctos == f.montoAlquiler || a.EmpiezaCambioDePrecioEnMes(f.nroPago)) return monto;
    const Currency antes = FuncionesCobranzas::CalcularProporcionalDias(false, monto, a.GetFechaInicio());
    // The two branches add up to the whole line: if the proportional part of 3000 is 1000, the
    // first instalment takes 2000 and a later one 1000.
    return f.nroPago == 1 ? monto - antes : antes;
}

TLineasPago LineasTrasladadas(const TAlquilerPagadoProp &f, bool conImprimibles)
{
    TLineasPago r;
    for (const TLineaPago &l : f.lineas) {
        // Both flags are optional and an unset one counts as false, so a line needs an explicit
        // true to be passed on.
        if (l.entregaPagoAlProp.value_or(false) || !l.trasladaMontoAFactura.value_or(false)) continue;
        // Lines without a generic expense id are left out too, before their code matters.
        if (l.idGastoFijoGenerico <= 0 || FuncionesCobranzas::EsCodigoGenerico(l.codigo, TCodigoGastoGenerico::F) ||
            FuncionesCobranzas::EsCodigoGenerico(l.codigo, TCodigoGastoGenerico::B))
            continue;
        if (l.imprimible && !conImprimibles) continue;
        r.push_back(l);
    }
    return r;
}

TLineasPago LineasEntregadasPagas(const TAlquilerPagadoProp &f)
{
    TLineasPago r;
    for (const TLineaPago &l : f.lineas)
        if (l.entregaPagoAlProp.value_or(false)) r.push_back(l);
    return r;
}

bool SeEntregaPagoABSA(const TAlquilerPagadoProp &f)
{
    // The code is matched without regard to case but is not trimmed, so "a" counts and "A " does
    // not.
    for (const TLineaPago &l : f.lineas)
        if (l.entregaPagoAlProp.value_or(false) && l.codigo.compare(QStringLiteral("A"), Qt::CaseInsensitive) == 0) return true;
    return false;
}

Currency TotalGastosExcluidos(const TAlquilerPagadoProp &f)
{
    Currency s;
    // Unlike LineasTrasladadas, this looks neither at the generic code nor at whether the line was
    // handed over paid.
    for (const TLineaPago &l : f.lineas)
        if (l.imprimible && l.trasladaMontoAFactura.value_or(false)) s += l.monto;
    return s;
}

QStringList PiezasTextoLibre(const QString &texto, bool alMenosUna)
{
    // For 140 characters the first form gives (140 + 69) / 70 = 2 pieces and the second 140 / 70 +
    // 1 = 3, the last one empty. An empty text gives one empty piece in both.
    const qsizetype n = alMenosUna ? std::max<qsizetype>(1, (texto.size() + 69) / 70) : texto.size() / 70 + 1;
    QStringList r;
    for (qsizetype i = 0; i < n; ++i) r << texto.mid(i * 70, 70);
    return r;
}

bool ImprimeHonorarios(const QString &condicionIva)
{
    TConsulta q(QStringLiteral("SELECT imprimeHonorarios FROM ConfiguracionIVA WHERE idEmpresa = :idEmpresa AND idCondIva = :c"));
    SetParamEmpresa(q);
    q.Bind(QStringLiteral("c"), condicionIva.trimmed());
    q.Exec();
    // Fees print unless the company's row says otherwise.
    if (!q.Next() || q.Valor(0).isNull()) return true;
    return ComoBool(q.Valor(0));
}

std::optional<bool> ImprimeHonorariosRecaudadora(int idRecaudadora)
{
    // No entity and an unknown one both give nullopt, so the caller can tell "no setting" from a
    // false one. The early return also spares the query.
    if (idRecaudadora <= 0) return std::nullopt;
    TConsulta q(QStringLiteral("SELECT imprimeHonorarios FROM EntidadesRecaudadoras WHERE idRecaudadora = :id AND idEmpresa = :idEmpresa"));
    q.Bind(QStringLiteral("id"), idRecaudadora);
    SetParamEmpresa(q);
    q.Exec();
    if (!q.Next()) return std::nullopt;
    return !q.Valor(0).isNull() && ComoBool(q.Valor(0));
}

QString NombrePdf(const TDatosReciboProp &d)
{
    // The name uses mes and anio, not the periodo text, so a payment over several months is named
    // after that one month.
    return NombreDeArchivoLimpio(QStringLiteral("ReciboPropietario_") + MesEnLetras(d.mes) + u'_' + QString::number(d.anio));
}

QString EnLetras(const QString &moneda, Currency importe)
{
    // A blank currency name falls back to "Pesos", so the words never start without a currency.
    const QString m = moneda.trimmed().isEmpty() ? QStringLiteral("Pesos") : moneda.trimmed();
    return m + u' ' + ImporteEnLetras(importe);
}
}

// ---- Letterhead texts -----------------------------------------------------------

TTextosDeFormato::TTextosDeFormato(int idFormato)
{
    // Reads all the layout's texts at once, and later lookups stay in memory. Keys are trimmed
    // here but not in Texto, so callers must pass them without outer spaces.
    TConsulta q(QStringLiteral("SELECT clave, texto FROM TextosDeFormato WHERE idEmpresa = :idEmpresa AND tipo = 'P' AND idFormato = :f"));
    SetParamEmpresa(q);
    q.Bind(QStringLiteral("f"), idFormato);
    q.Exec();
    while (q.Next()) m_textos.insert(q.Valor(0).toString().trimmed(), ComoTexto(q.Valor(1)));
}

QString TTextosDeFormato::Texto(const QString &clave, const QString &defecto) const
{
    auto it = m_textos.constFind(clave);
    return it == m_textos.constEnd() ? defecto : *it;
}

namespace MembretePropietario {
TLineas DeLaEmpresa()
{
    TLineas l;
    // The issuer data supplies most lines; the street address and postal code come from the
    // current company, which may be null and then leaves them out.
    const TEmisor e = EmisorEmpresa();
    const TEmpresa *emp = EmpresaActual();
    l.nombre = e.nombre;
    l.direccion = emp ? emp->direccion : QString();
    l.localidad = emp && !emp->codPostal.trimmed().isEmpty() ? QStringLiteral("(") + emp->codPostal.trimmed() + QStringLiteral(") ") + e.localidad
                                                             : e.localidad;
    // Each prefix is added only when there is a value, so no bare "Tel: " is printed. The same
    // holds for the tax and start-of-activity lines below.
    l.telefonos = e.telefonos.trimmed().isEmpty() ? QString() : QStringLiteral("Tel: ") + e.telefonos;
    l.iva = e.condicionIva;
    l.cuit = e.cuit.trimmed().isEmpty() ? QString() : QStringLiteral("C.U.I.T: ") + e.cuit;
    l.ingBrutos = e.ingBrutos.trimmed().isEmpty() ? QString() : QStringLiteral("Ing. Brutos: ") + e.ingBrutos;
    l.inicioActividad = e.inicioActividad.trimmed().isEmpty() ? QString() : QStringLiteral("Inicio de actividades: ") + e.inicioActividad;
    l.lugar = e.localidad.trimmed().isEmpty() ? QString() : e.localidad.trimmed() + u',';
    return l;
}
}
