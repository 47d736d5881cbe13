/*
 * Loads the company's project settings into memory for a dialog to edit and writes them back on
 * save. Abrir fills the maps and lists, and GuardarProyecto then writes the plain columns, the
 * changed receipt counters and the allowed computers, in that order. m_contadoresLeidos carries
 * the counters from the load to the save as the expected old values, so Abrir has to run first.
 * The company is the one in UsuarioActual, and a failed save leaves as EZupel for the caller to
 * roll back.
 */
#include "session/DMParametrosProyecto.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "session/FuncionesSesion.h"
#include "db/Transaccion.h"
#include "session/DM_Login.h"
#include "session/Globales.h"
#include "session/SeriesRecibo.h"

// Abrir reads by this list and GuardarProyecto writes by it, so a name added here is both loaded
// and saved. The names are also the keys of qParametrosProyecto, where upper and lower case count.
const QStringList TFDMParametrosProyecto::ColumnasProyecto = {
    QStringLiteral("CantCopiasReciboInq"), QStringLiteral("CantCopiasReciboProp"), QStringLiteral("MargenTopImpInq"),
    QStringLiteral("MargenleftImpInq"), QStringLiteral("porcMoraDiario"), QStringLiteral("MargenTopImpProp"),
    QStringLiteral("MargenleftImpProp"), QStringLiteral("CalculoComisionAlq"),
    QStringLiteral("idFormatoImpPagoInq"), QStringLiteral("idFormatoImpPagoProp"), QStringLiteral("MesesVistaReserva"),
    QStringLiteral("MesesVistaVenta"), QStringLiteral("topeFacturableAlq"), QStringLiteral("porcComisionAlq"),
    QStringLiteral("porcFacturableAlq"), QStringLiteral("AlqGarantizados"), QStringLiteral("cantMesesAvisoVtoContrato"),
    QStringLiteral("interesPagosparcialesCO"), QStringLiteral("permiteGastoFijoPorcetaje"),
    QStringLiteral("analizarComoCajaDiara"), QStringLiteral("verTasacionInmueble"), QStringLiteral("verCajaVentas"),
    QStringLiteral("verADAlquileres"), QStringLiteral("verADVentas"), QStringLiteral("verADSolicitudes"),
    QStringLiteral("verADConsorcios"), QStringLiteral("verADInternet"), QStringLiteral("verADCuentas"),
    QStringLiteral("verSaldoCtaCteConsorcios"), QStringLiteral("NoCapitalizarInteresesCO"),
    QStringLiteral("verAtributosDinamicos"), QStringLiteral("verTareasDerivadas"), QStringLiteral("verADAgenda")};

namespace {
// The four receipt counters: each belongs to a series and is written through
// it, never in the bulk write of the other columns.
struct TContador {
    // Also the key of the counter in qParametrosProyecto and m_contadoresLeidos.
    const char *columna;
    bool propietarios;
    // Which of the two values of the series this entry stands for.
    SeriesRecibo::TColumna cual;
};
const TContador Contadores[] = {{"NumSucursalInq", false, SeriesRecibo::TColumna::Sucursal},
                                {"NumReciboInq", false, SeriesRecibo::TColumna::Recibo},
                                {"NumSucursalProp", true, SeriesRecibo::TColumna::Sucursal},
                                {"NumReciboProp", true, SeriesRecibo::TColumna::Recibo}};

// Two entries of Contadores share a series and differ only in `cual`, so load and save must both
// get the series here to address the same numbers.
SeriesRecibo::TSerie Serie(const TContador &c, int idEmpresa)
{
    return c.propietarios ? SeriesRecibo::TSerie::Propietarios(idEmpresa) : SeriesRecibo::TSerie::Inquilinos(idEmpresa);
}
}

QList<TFDMParametrosProyecto::TFormato> TFDMParametrosProyecto::LeerFormatos(const QString &tabla, int formatoActual)
{
    // The current layout is let in even when it is not generic; without that, a company using
    // layout 7 with generico = 0 would not find its own choice in the list. The table name goes in
    // through Identificador because an identifier cannot be a bound parameter.
    TConsulta q(QStringLiteral("SELECT idFormato, descripcion FROM %1 WHERE generico = 1 OR idFormato = :actual "
                               "ORDER BY descripcion")
                    .arg(Dialecto::Identificador(TDM::Conexion(), tabla)));
    q.Bind(QStringLiteral("actual"), formatoActual).Exec();
    QList<TFormato> lista;
    while (q.Next()) lista.append({q.Valor(0).toInt(), ComoTexto(q.Valor(1))});
    return lista;
}

void TFDMParametrosProyecto::Abrir()
{
    TFDMParametros::Abrir();
    qParametrosProyecto = LeerParametros(ColumnasProyecto);
    // The counters as stored (null stays null) are what the save compares
    // against; the boxes show -1 for a null.
    m_contadoresLeidos.clear();
    const int idEmpresa = UsuarioActual.idEmpresa;
    for (const TContador &c : Contadores) {
        const SeriesRecibo::TValores v = SeriesRecibo::Leer(Serie(c, idEmpresa));
        // The series is read whole and each pass keeps one of its two values. A stored 57 goes
        // into both maps as 57; a null stays null in m_contadoresLeidos and becomes -1 in
        // qParametrosProyecto.
        const QVariant leido = c.cual == SeriesRecibo::TColumna::Sucursal ? v.sucursal : v.recibo;
        m_contadoresLeidos.insert(QLatin1String(c.columna), leido);
        qParametrosProyecto.insert(QLatin1String(c.columna), leido.isNull() ? QVariant(-1) : QVariant(leido.toInt()));
    }
    // The layout lists need the current layout's id, so they come after the columns are read.
    qFormatosImpPagosInq = LeerFormatos(QStringLiteral("FormatosImpresionPagosInq"),
                                        qParametrosProyecto.value(QStringLiteral("idFormatoImpPagoInq")).toInt());
    qFormatosImpPagosProp = LeerFormatos(QStringLiteral("FormatosImpresionPagosProp"),
                                         qParametrosProyecto.value(QStringLiteral("idFormatoImpPagoProp")).toInt());
    AbrirAccesos();
}

// Does not call the base's Guardar(), so the rows of the base class need their own call.
void TFDMParametrosProyecto::GuardarProyecto(bool comisionFacturable)
{
    QVariantMap valores;
    for (const QString &c : ColumnasProyecto) valores.insert(c, qParametrosProyecto.value(c));
    // Only the written copy changes: with a commission of 5 and a billable percentage of 3, the
    // row gets 5 and qParametrosProyecto keeps 3.
    if (!comisionFacturable) valores[QStringLiteral("porcFacturableAlq")] = valores.value(QStringLiteral("porcComisionAlq"));
    ActualizarFilaEmpresa(QStringLiteral("Parametros"), valores, true);
    // A counter is written only when the user changed it, and only over the
    // value this dialog read: a receipt saved meanwhile by another user has
    // moved it, and writing the old snapshot back would repeat its numbers.
    for (const TContador &c : Contadores) {
        const QString columna = QLatin1String(c.columna);
        const QVariant leido = m_contadoresLeidos.value(columna);
        // The same -1 for null as in Abrir, so an untouched empty counter compares equal and is
        // skipped.
        const int mostrado = leido.isNull() ? -1 : leido.toInt();
        const QVariant nuevo = qParametrosProyecto.value(columna);
        if (nuevo.isNull() || nuevo.toInt() == mostrado) continue;
        // Passes the value as read, null included, next to the new one. With 57 read and 60 typed,
        // the change is from 57 to 60; a false result stops the save before the computers are
        // written.
        if (!SeriesRecibo::Fijar(Serie(c, UsuarioActual.idEmpresa), c.cual, leido, nuevo.toInt()))
            throw EZupel(MensajeNumeracionCambiada);
    }
    GuardarAccesos();
}

// Rereads the stored list and so drops additions and removals not saved yet.
void TFDMParametrosProyecto::AbrirAccesos()
{
    qControlAccesosEmpresa.clear();
    m_accesosQuitados.clear();
    try {
        TConsulta q(QStringLiteral("SELECT idMacPermitida, macPermitida, descripcion FROM ControlAccesosEmpresa "
                                   "WHERE idEmpresa = :idEmpresa ORDER BY idMacPermitida"));
        SetParamEmpresa(q);
        q.Exec();
        while (q.Next()) qControlAccesosEmpresa.append({q.Valor(0).toInt(), ComoTexto(q.Valor(1)), ComoTexto(q.Valor(2))});
    } catch (const EZupel &) {
        // A database without the access table yet: the list stays empty and
        // the rest of the settings can still be edited.
    }
}

void TFDMParametrosProyecto::AgregarAcceso(const QString &mac, const QString &descripcion)
{
    if (!TieneTexto(mac) || !TieneTexto(descripcion)) throw EZupel(QStringLiteral("Por favor complete los campos en rojo"));
    // Kept in the normalized form, so the same address typed with colons, dots or hyphens is
    // stored alike.
    const QString normalizada = NormalizarMAC(mac);
    if (normalizada.isEmpty())
        throw EZupel(QStringLiteral("«%1» no es una dirección MAC: escriba seis pares de dígitos hexadecimales, "
                                    "por ejemplo 00-1A-2B-3C-4D-5E.").arg(mac.trimmed()));
    // Id 0 marks a row that is not in the database yet; AccesosCambiaron and GuardarAccesos both
    // go by it.
    qControlAccesosEmpresa.append({0, normalizada, descripcion.trimmed()});
}

void TFDMParametrosProyecto::EliminarAcceso(int fila)
{
    if (fila < 0 || fila >= qControlAccesosEmpresa.size()) return;
    // Only a stored row needs a DELETE later. A row added in this session has id 0 and just leaves
    // the list, so adding and then removing it counts as no change.
    if (const int id = qControlAccesosEmpresa[fila].idMacPermitida; id > 0) m_accesosQuitados << id;
    qControlAccesosEmpresa.removeAt(fila);
}

bool TFDMParametrosProyecto::AccesosCambiaron() const
{
    return !m_accesosQuitados.isEmpty()
        || std::any_of(qControlAccesosEmpresa.cbegin(), qControlAccesosEmpresa.cend(), [](const TAcceso &a) { return a.idMacPermitida == 0; });
}

// Follows the rule of TDM_Login::ValidarMac on the list in memory, so the effect of unsaved edits
// can be known beforehand. The stored side is normalized here, but `macs` must come already
// normalized, as GetDireccionesMAC returns them.
bool TFDMParametrosProyecto::AccesosIncluyen(const QStringList &macs) const
{
    if (qControlAccesosEmpresa.isEmpty()) return true;
    for (const TAcceso &a : qControlAccesosEmpresa)
        if (macs.contains(NormalizarMAC(a.macPermitida))) return true;
    return false;
}

void TFDMParametrosProyecto::GuardarAccesos()
{
    for (const int id : m_accesosQuitados) {
        // The company is part of the condition, so an id of another company's row deletes nothing.
        TConsulta q(QStringLiteral("DELETE FROM ControlAccesosEmpresa WHERE idMacPermitida = :id AND idEmpresa = :idEmpresa"));
        SetParamEmpresa(q);
        q.Bind(QStringLiteral("id"), id).Exec();
    }
    for (const TAcceso &a : qControlAccesosEmpresa) {
        // Stored rows are not edited in place, only added or removed, so they need no UPDATE.
        if (a.idMacPermitida > 0) continue;
        TConsulta q(QStringLiteral("INSERT INTO ControlAccesosEmpresa (idEmpresa, macPermitida, descripcion) "
                                   "VALUES (:idEmpresa, :mac, :descripcion)"));
        SetParamEmpresa(q);
        q.Bind(QStringLiteral("mac"), a.macPermitida).Bind(QStringLiteral("descripcion"), a.descripcion).Exec();
    }
}
