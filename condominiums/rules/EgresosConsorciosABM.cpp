/*
 * Lists a condominium's expenses and adds, changes or deletes them while they are not settled.
 * Cargar fills the cache made by NuevaLista, and Gasto turns a row into a TGasto for editing and
 * for Totales. Agregar and Modificar check the expense and write it in a transaction of their own.
 * The rule that a settled expense stays as it is lives in the WHERE of each update and delete,
 * through idLiquidacion, so it holds even when the list on screen is out of date.
 */
#include "condominiums/rules/EgresosConsorciosABM.h"
#include "condominiums/rules/Consorcios.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Transaccion.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"

namespace {
using namespace EgresosConsorciosABM;

// idLiquidacion is not written, so a new expense is not tied to any settlement here.
const QString SQLInsertar = QStringLiteral(
    "INSERT INTO CO_Egresos (idConsorcio, fecha, concepto, montoComunes, montoExtra, montoFondo, montoOtros, excluido, "
    "fechaAlta, idUsuario, idEmpresa, estado) VALUES (:idConsorcio, :fecha, :concepto, :montoComunes, :montoExtra, "
    ":montoFondo, :montoOtros, :excluido, :fechaAlta, :idUsuario, :idEmpresa, :estado) RETURNING idEgreso");

// The audit columns store the letter of the mode a row was written in.
QChar LetraAuditoria(TModoEgresoConsorcioABM modo)
{
    switch (modo) {
    case TModoEgresoConsorcioABM::Alta: return u'A';
    case TModoEgresoConsorcioABM::Modificacion: return u'M';
    }
    return {};
}

// Shared by insert and update. idConsorcio is left out on purpose of the update, which never moves
// an expense to another condominium; Insertar adds it.
QVariantMap Valores(TModoEgresoConsorcioABM modo, const TGasto &g)
{
    QVariantMap v{{QStringLiteral("idEgreso"), g.idEgreso},
                  {QStringLiteral("fecha"), g.fecha},
                  {QStringLiteral("concepto"), g.concepto.trimmed().left(100)},
                  {QStringLiteral("montoComunes"), g.comunes.ToVariant()},
                  {QStringLiteral("montoExtra"), g.extra.ToVariant()},
                  {QStringLiteral("montoFondo"), g.fondo.ToVariant()},
                  {QStringLiteral("montoOtros"), g.otros.ToVariant()},
                  {QStringLiteral("excluido"), g.excluido ? 1 : 0}};
    SetCamposAuditoria(v, LetraAuditoria(modo));
    return v;
}

// Opens no transaction: both callers already hold one, which lets CargarConceptosUltimaLiquidacion
// commit several inserts together.
int Insertar(int idConsorcio, const TGasto &g)
{
    QVariantMap v = Valores(TModoEgresoConsorcioABM::Alta, g);
    v.insert(QStringLiteral("idConsorcio"), idConsorcio);
    TConsulta q(SQLInsertar);
    Enlazar(q, SQLInsertar, v);
    return int(q.InsertarDevolviendo());
}

QString Importe(const QVariant &v) { return FormatearImporte(Currency::FromVariant(v), 2); }
}

EgresosConsorciosABM::TEncabezado EgresosConsorciosABM::Encabezado(int idConsorcio)
{
    TConsulta q(QStringLiteral("SELECT nombre, direccion FROM CO_Consorcios WHERE idConsorcio = :id AND idEmpresa = :e"));
    q.Bind(QStringLiteral("id"), idConsorcio).Bind(QStringLiteral("e"), Sesion::UsuarioActual.idEmpresa).Exec();
    // An id from another company is reported as not found too.
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró el consorcio %1.").arg(idConsorcio));
    return {ComoTexto(q.Valor(0)), ComoTexto(q.Valor(1))};
}

std::unique_ptr<TFilasEnCache> EgresosConsorciosABM::NuevaLista()
{
    auto l = std::make_unique<TFilasEnCache>();
    l->SetCampoClave(QStringLiteral("idEgreso"));
    l->SetColumnas({{QStringLiteral("fecha"), QStringLiteral("Fecha"),
                     [](const QVariant &v) { return ComoFecha(v).toString(QStringLiteral("dd/MM/yyyy")); }},
                    {QStringLiteral("concepto"), QStringLiteral("Concepto")},
                    {QStringLiteral("montoComunes"), QStringLiteral("Monto Comunes"), Importe},
                    {QStringLiteral("montoExtra"), QStringLiteral("Monto Extra"), Importe},
                    {QStringLiteral("montoFondo"), QStringLiteral("Monto Fondo"), Importe},
                    {QStringLiteral("montoOtros"), QStringLiteral("Monto Otros"), Importe}});
    return l;
}

void EgresosConsorciosABM::Cargar(TFilasEnCache &lista, const TFiltro &filtro)
{
    // Without a period, two far-off dates stand for "no limit", so the query keeps a single form.
    // Both ends are included.
    const QDate desde = filtro.periodo ? filtro.periodo->first : QDate(1900, 1, 1);
    const QDate hasta = filtro.periodo ? filtro.periodo->second : QDate(9999, 12, 31);
    // With soloNoLiquidados at 0 the first half of the OR is true and settled expenses come too;
    // at 1 only rows without a settlement remain. The id orders expenses of the same day, latest
    // first.
    lista.Cargar(TDM::Conexion(),
                 QStringLiteral("SELECT idEgreso, idConsorcio, fecha, concepto, montoComunes, montoExtra, montoFondo, montoOtros, "
                                "excluido, idLiquidacion FROM CO_Egresos WHERE idConsorcio = :idConsorcio AND idEmpresa = :e "
                                "AND (:soloNoLiquidados = 0 OR idLiquidacion IS NULL) AND fecha >= :desde AND fecha <= :hasta "
                                "ORDER BY fecha DESC, idEgreso DESC"),
                 {{QStringLiteral("idConsorcio"), filtro.idConsorcio},
                  {QStringLiteral("e"), Sesion::UsuarioActual.idEmpresa},
                  {QStringLiteral("soloNoLiquidados"), filtro.soloNoLiquidados ? 1 : 0},
                  {QStringLiteral("desde"), desde},
                  {QStringLiteral("hasta"), hasta}});
}

// Needs the columns selected by Cargar, including some the grid doesn't show, such as excluido and
// idLiquidacion.
EgresosConsorciosABM::TGasto EgresosConsorciosABM::Gasto(const TFilasEnCache &lista, int fila)
{
    const auto v = [&](const char *c) { return lista.Valor(fila, QLatin1String(c)); };
    TGasto g;
    g.idEgreso = NVL(v("idEgreso"), 0).toInt();
    g.fecha = ComoFecha(v("fecha"));
    g.concepto = ComoTexto(v("concepto"));
    g.comunes = Currency::FromVariant(v("montoComunes"));
    g.extra = Currency::FromVariant(v("montoExtra"));
    g.fondo = Currency::FromVariant(v("montoFondo"));
    g.otros = Currency::FromVariant(v("montoOtros"));
    g.excluido = ComoBool(NVL(v("excluido"), false));
    // Not a stored flag: an expense counts as settled as soon as it carries a settlement id.
    g.liquidado = !v("idLiquidacion").isNull();
    return g;
}

// Adds up the rows now in the cache, so the totals follow the filter used to load it. Excluded
// expenses are added as well, since excluido is not tested.
EgresosConsorciosABM::TTotales EgresosConsorciosABM::Totales(const TFilasEnCache &lista)
{
    TTotales t;
    for (int i = 0; i < lista.Filas(); ++i) {
        const TGasto g = Gasto(lista, i);
        t.comunes += g.comunes;
        t.extra += g.extra;
        t.fondo += g.fondo;
        t.otros += g.otros;
    }
    return t;
}

// The concept is the one required item; amounts of zero are accepted.
QStringList EgresosConsorciosABM::Validar(const TGasto &g)
{
    if (g.concepto.trimmed().isEmpty()) return {QStringLiteral("- Por favor indique el concepto del gasto.")};
    return {};
}

int EgresosConsorciosABM::Agregar(int idConsorcio, const TGasto &g)
{
    const QStringList faltas = Validar(g);
    if (!faltas.isEmpty()) throw EValidacion(faltas);
    TTransaccion t;
    const int id = Insertar(idConsorcio, g);
    t.Confirmar();
    return id;
}

void EgresosConsorciosABM::Modificar(const TGasto &g)
{
    const QStringList faltas = Validar(g);
    if (!faltas.isEmpty()) throw EValidacion(faltas);
    // The settled test is part of the update itself, so an expense settled after the list was
    // loaded is still refused.
    static const QString sql = QStringLiteral(
        "UPDATE CO_Egresos SET fecha = :fecha, concepto = :concepto, montoComunes = :montoComunes, montoExtra = :montoExtra, "
        "montoFondo = :montoFondo, montoOtros = :montoOtros, excluido = :excluido, fechaMod = :fechaMod, idUsuario = :idUsuario, "
        "estado = :estado WHERE idEgreso = :idEgreso AND idEmpresa = :idEmpresa AND idLiquidacion IS NULL");
    TTransaccion t;
    TConsulta q(sql);
    Enlazar(q, sql, Valores(TModoEgresoConsorcioABM::Modificacion, g));
    q.Exec();
    // No row matched. The same message serves a settled expense, one already deleted and one of
    // another company.
    if (q.FilasAfectadas() == 0) throw EZupel(MensajeNoModificable());
    t.Confirmar();
}

void EgresosConsorciosABM::Eliminar(int idEgreso)
{
    TTransaccion t;
    TConsulta q(QStringLiteral("DELETE FROM CO_Egresos WHERE idEgreso = :id AND idEmpresa = :e AND idLiquidacion IS NULL"));
    q.Bind(QStringLiteral("id"), idEgreso).Bind(QStringLiteral("e"), Sesion::UsuarioActual.idEmpresa).Exec();
    // Raising here leaves before Confirmar. The list version below skips such an expense instead.
    if (q.FilasAfectadas() == 0) throw EZupel(MensajeNoEliminable());
    t.Confirmar();
}

// Settled or vanished expenses are passed over without an error, and the result counts those
// really deleted: three ids with one settled give 2. An empty list gives 0.
int EgresosConsorciosABM::EliminarNoLiquidados(const QList<int> &idsEgresos)
{
    TTransaccion t;
    int n = 0;
    for (int id : idsEgresos) {
        TConsulta q(QStringLiteral("DELETE FROM CO_Egresos WHERE idEgreso = :id AND idEmpresa = :e AND idLiquidacion IS NULL"));
        q.Bind(QStringLiteral("id"), id).Bind(QStringLiteral("e"), Sesion::UsuarioActual.idEmpresa).Exec();
        n += q.FilasAfectadas();
    }
    t.Confirmar();
    return n;
}

// Starts a new period with the concepts of the last settlement. No value means there is no
// settlement to copy from, while 0 means the last one has no expenses; callers should keep the two
// apart.
std::optional<int> EgresosConsorciosABM::CargarConceptosUltimaLiquidacion(int idConsorcio)
{
    const QSqlDatabase db = TDM::Conexion();
    TTransaccion t;
    // The highest id is taken as the last settlement. MAX returns a row even for an empty table,
    // holding null, which is tested below.
    TConsulta ultima(db, QStringLiteral("SELECT MAX(idLiquidacion) FROM CO_Liquidaciones WHERE idConsorcio = :c"));
    ultima.Bind(QStringLiteral("c"), idConsorcio);
    const QVariant idLiquidacion = ultima.Escalar();
    if (idLiquidacion.isNull() || !idLiquidacion.isValid()) return std::nullopt;
    QStringList conceptos;
    TConsulta q(db, QStringLiteral("SELECT E.concepto FROM CO_EgresosLiquidacion EL JOIN CO_Egresos E ON E.idEgreso = EL.idEgreso "
                                   "WHERE EL.idLiquidacion = :l ORDER BY EL.idEgresoLiquidacion"));
    // The concepts are read in full before the first insert, in the order the settlement lists
    // them.
    q.Bind(QStringLiteral("l"), idLiquidacion).Exec();
    while (q.Next()) conceptos << ComoTexto(q.Valor(0));
    for (const QString &c : std::as_const(conceptos)) {
        // Only date and concept are set; the amounts keep the defaults of TGasto and are not
        // copied. Five concepts read give five new expenses dated today, and the result is 5.
        TGasto g;
        g.fecha = QDate::currentDate();
        g.concepto = c;
        // Goes straight to Insertar, without Validar, and stays in the transaction opened above:
        // if one insert raises, none of the copies is committed.
        Insertar(idConsorcio, g);
    }
    t.Confirmar();
    return int(conceptos.size());
}

QString EgresosConsorciosABM::MensajeNoModificable() { return QStringLiteral("No se puede modificar un gasto ya liquidado."); }
QString EgresosConsorciosABM::MensajeNoEliminable() { return QStringLiteral("No se puede eliminar un gasto ya liquidado."); }
QString EgresosConsorciosABM::MensajeSinLiquidaciones() { return QStringLiteral("No se registran liquidaciones anteriores"); }

QString EgresosConsorciosABM::Titulo(TModoEgresoConsorcioABM modo)
{
    switch (modo) {
    case TModoEgresoConsorcioABM::Alta: return QStringLiteral("Nuevo gasto");
    case TModoEgresoConsorcioABM::Modificacion: return QStringLiteral("Modificación del gasto");
    }
    return {};
}
