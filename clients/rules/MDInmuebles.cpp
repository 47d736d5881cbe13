/*
 * Loads one property of the current company with its child lists, lets an editor change them in
 * memory, and writes them back in one transaction. AbrirInmueble or NuevoInmueble fills qInmueble
 * and the lists; Guardar runs Escribir, which saves the property row first because the lists need
 * its id. Picture files are handled apart from the rows: PlanearImagenes fixes their final paths
 * before the image rows are written, and GuardarArchivosDeImagenes moves or copies them once the
 * transaction has committed. A failed save puts back the code shown before and drops the planned
 * file work.
 */
#include "clients/rules/MDInmuebles.h"
#include "base/Redondeo.h"
#include "clients/rules/GastosFijosGenericosABM.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "clients/rules/ImagenesInmueble.h"
#include "clients/rules/Inmueble.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/FilasEnCache.h"
#include "db/PlantillaSQL.h"
#include "db/Registro.h"
#include "db/Transaccion.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSortFilterProxyModel>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {
// An invalid handle means the application's own connection; a caller passes a valid one to have
// the work done on the connection where its transaction is open.
QSqlDatabase Con(const QSqlDatabase &db) { return db.isValid() ? db : TDM::Conexion(); }

// The property columns the editor writes: all but the key and the archived
// flag, which only the state changes clear.
const QStringList ColumnasInmueble = {
    "codigo", "idTipoInmueble", "idEstado", "fechaIngreso", "idPropietario", "idDerivador", "idColega", "idTomador",
    "tipoEstado", "tipoNegocio", "fechaNegocio", "fechaVtoNegocio", "tipoVendedor", "nomenclatura", "partida",
    "ObsPrivadas", "cartel", "idPais", "idProvincia", "idLocalidad", "idBarrio", "direccion", "calle", "numero", "piso",
    "dpto", "codPostal", "entreCalles", "latitud", "longitud", "cantBanios", "cantDormitorios", "cantSuite",
    "cantDormitoriosSuite", "cantBaniosSuite", "cantToilette", "antiguedad", "cantPisosEdificio", "pisosEdificio",
    "horasPorteria", "potreros", "aguadas", "molinos", "supPropia", "supCubierta", "supDesc", "supTerreno",
    "medidaTerrenoFrente", "medidaTerrenoFondo", "dimensionLote", "hectareasTotales", "hectareasMonte",
    "nombreEdificio", "nombreLoteo", "cocina", "lavadero", "comedor", "terraza", "jardin", "garaje", "armario",
    "calefaccion", "muebles", "luz", "agua", "gas", "aire", "telefono", "cable", "asfalto", "cloaca", "cochera",
    "esquina", "patio", "pileta", "alarma", "patioInterno", "alumbradoPublico", "perforacionAgua", "cercado",
    "forestado", "riegoAspersion", "barrioCerrado", "galeria", "balcon", "deposito", "salaEstar", "sumDepto", "baulera",
    "ascensor", "laundry", "patioComun", "expensas", "portero", "tipoEstacionamiento", "tipoQuincho", "tipoAgua",
    "tipoCalefaccion", "tipoSistFrio", "tipoPosicion", "tipoAptitud", "tipoCocina", "tipoLiving", "valorExpensas",
    "valorTasacion", "valorRapidoTasacion", "idSolicitanteTasacion", "idMonedaTasacion", "idTasador", "fechaTasacion",
    "obsTasacion", "rutaUbicacionTasacion", "descripcion", "titulo", "aviso", "publicarEnWeb", "destacado",
    "forzarPublicacion", "publicarEnDiario", "fechaAlta", "fechaMod", "idUsuario", "idEmpresa", "estado"};

// The yes/no features that NuevoInmueble sets to 0, so that a new property starts with an explicit
// no instead of null. A name added here must also be in ColumnasInmueble, or its value would not
// be written.
const QStringList Caracteristicas = {
    "cocina", "lavadero", "comedor", "terraza", "jardin", "garaje", "armario", "calefaccion", "muebles", "luz", "agua",
    "gas", "aire", "telefono", "cable", "asfalto", "cloaca", "cochera", "esquina", "patio", "pileta", "alarma",
    "patioInterno", "alumbradoPublico", "perforacionAgua", "cercado", "forestado", "riegoAspersion", "barrioCerrado",
    "galeria", "balcon", "deposito", "salaEstar", "sumDepto", "baulera", "ascensor", "laundry", "patioComun",
    "expensas", "portero"};

// The order matters: position 0 is January and matches meses[0] of TGastoFijoDeInmueble, both when
// a row is built and when it is read back. The names also go as they are into the SQL of
// SentGastos.
const QStringList Meses = {"aplicaEnero", "aplicaFebrero", "aplicaMarzo", "aplicaAbril", "aplicaMayo", "aplicaJunio",
                           "aplicaJulio", "aplicaAgosto", "aplicaSeptiembre", "aplicaOctubre", "aplicaNoviembre",
                           "aplicaDiciembre"};

QString SQLInsertarInmueble()
{
    // Columns and parameters come from the same list in the same order, so "codigo" in the first
    // half pairs with ":codigo" in the second. RETURNING hands back the new key, which Escribir
    // needs for the child rows.
    QStringList valores;
    for (const QString &c : ColumnasInmueble) valores << QLatin1Char(':') + c;
    return QStringLiteral("INSERT INTO Inmuebles (%1) VALUES (%2) RETURNING idInmueble")
        .arg(ColumnasInmueble.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

QString SQLModificarInmueble()
{
    // The company and the creation date are left out of the SET part, so an edit cannot move a
    // property to another company or change when it was created. The company is part of the WHERE
    // instead, and a property of another company is not updated.
    QStringList pares;
    for (const QString &c : ColumnasInmueble)
        if (c != QLatin1String("idEmpresa") && c != QLatin1String("fechaAlta")) pares << c + QStringLiteral(" = :") + c;
    return QStringLiteral("UPDATE Inmuebles SET %1 WHERE idInmueble = :idInmueble AND idEmpresa = :idEmpresa")
        .arg(pares.join(QStringLiteral(", ")));
}

// DescEstado is read for display and is not in ColumnasInmueble, so it is not written back. The
// LEFT JOIN keeps a property whose state is null or unknown.
const QString SQLInmueble = QStringLiteral(
    "SELECT I.*, E.descripcion AS DescEstado FROM Inmuebles I LEFT JOIN Estados E ON E.idEstado = I.idEstado "
    "WHERE I.idInmueble = :idInmueble AND I.idEmpresa = :idEmpresa");

const QString SQLOperaciones = QStringLiteral(
    "SELECT O.*, K.operacion AS Operacion, M.nombre AS Moneda FROM OperacionesDeInmueble O "
    "LEFT JOIN Operaciones K ON K.idOperacion = O.idOperacion LEFT JOIN Monedas M ON M.idMoneda = O.idMoneda "
    "WHERE O.idInmueble = :idInmueble AND O.idEmpresa = :idEmpresa ORDER BY O.idOperacion");
// An operation row is identified by property plus operation. The WHERE uses the :OLD_ values
// because the same UPDATE can change idOperacion; searching by the new value would miss the row.
const TFilasEnCache::TSentencias SentOperaciones = {
    QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, precioCierre, idMoneda, "
                   "porcComisionInmo, porcComComprador, ajuste, obs, obs2, porcComisionFacturable, topeFacturable, "
                   "precioAConsultarEnWeb, fechaAlta, fechaMod, idUsuario, idEmpresa, estado) VALUES (:idInmueble, "
                   ":idOperacion, :precio, :precioCierre, :idMoneda, :porcComisionInmo, :porcComComprador, :ajuste, :obs, "
                   ":obs2, :porcComisionFacturable, :topeFacturable, :precioAConsultarEnWeb, :fechaAlta, :fechaMod, "
                   ":idUsuario, :idEmpresa, :estado)"),
    QStringLiteral("UPDATE OperacionesDeInmueble SET idOperacion = :idOperacion, precio = :precio, precioCierre = :precioCierre, "
                   "idMoneda = :idMoneda, porcComisionInmo = :porcComisionInmo, porcComComprador = :porcComComprador, "
                   "ajuste = :ajuste, obs = :obs, obs2 = :obs2, porcComisionFacturable = :porcComisionFacturable, "
                   "topeFacturable = :topeFacturable, precioAConsultarEnWeb = :precioAConsultarEnWeb, fechaMod = :fechaMod, "
                   "idUsuario = :idUsuario, estado = :estado "
                   "WHERE idInmueble = :OLD_idInmueble AND idOperacion = :OLD_idOperacion"),
    QStringLiteral("DELETE FROM OperacionesDeInmueble WHERE idInmueble = :OLD_idInmueble AND idOperacion = :OLD_idOperacion")};

const QString SQLGastos = QStringLiteral(
    "SELECT * FROM GastosFijosDeInmueble WHERE idInmueble = :idInmueble AND idEmpresa = :idEmpresa ORDER BY descripcion");
QString ColumnasGasto()
{
    // SentGastos cuts this text at each ", ", so the separator must stay exactly that. A column
    // added here reaches both the INSERT and the UPDATE.
    return QStringLiteral("idInmueble, descripcion, monto, entregaPagoAlProp, trasladaMontoAFactura, incluirEnComision, "
                          "calculaPorcentaje, solicitarComprobante, porcentaje, idGastoFijoGenerico, ")
           + Meses.join(QStringLiteral(", ")) + QStringLiteral(", fechaAlta, fechaMod, idUsuario, idEmpresa, estado");
}
TFilasEnCache::TSentencias SentGastos()
{
    const QStringList columnas = ColumnasGasto().split(QStringLiteral(", "));
    QStringList valores, pares;
    // For "monto" this gives ":monto" for the INSERT and "monto = :monto" for the UPDATE. The
    // creation date and the company are written on insert and then left alone.
    for (const QString &c : columnas) {
        valores << QLatin1Char(':') + c;
        if (c != QLatin1String("fechaAlta") && c != QLatin1String("idEmpresa")) pares << c + QStringLiteral(" = :") + c;
    }
    return {QStringLiteral("INSERT INTO GastosFijosDeInmueble (%1) VALUES (%2) RETURNING idGastoFijo")
                .arg(columnas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))),
            QStringLiteral("UPDATE GastosFijosDeInmueble SET %1 WHERE idGastoFijo = :OLD_idGastoFijo").arg(pares.join(QStringLiteral(", "))),
            QStringLiteral("DELETE FROM GastosFijosDeInmueble WHERE idGastoFijo = :OLD_idGastoFijo")};
}

const QString SQLImagenes =
    QStringLiteral("SELECT * FROM Imagenes WHERE idInmueble = :idInmueble AND idEmpresa = :idEmpresa ORDER BY idImagen");
// ruta is the path of the stored copy and rutaOrigen the file it was taken from; PlanearImagenes
// settles ruta before these statements run.
const TFilasEnCache::TSentencias SentImagenes = {
    QStringLiteral("INSERT INTO Imagenes (idInmueble, titulo, rutaOrigen, ruta, fotoPrincipal, publicarEnWeb, mapa, sincronizada, "
                   "fechaAlta, fechaMod, idUsuario, idEmpresa, estado) VALUES (:idInmueble, :titulo, :rutaOrigen, :ruta, "
                   ":fotoPrincipal, :publicarEnWeb, :mapa, :sincronizada, :fechaAlta, :fechaMod, :idUsuario, :idEmpresa, :estado) "
                   "RETURNING idImagen"),
    QStringLiteral("UPDATE Imagenes SET titulo = :titulo, rutaOrigen = :rutaOrigen, ruta = :ruta, fotoPrincipal = :fotoPrincipal, "
                   "publicarEnWeb = :publicarEnWeb, mapa = :mapa, sincronizada = :sincronizada, fechaMod = :fechaMod, "
                   "idUsuario = :idUsuario, estado = :estado WHERE idImagen = :OLD_idImagen AND idInmueble = :OLD_idInmueble"),
    QStringLiteral("DELETE FROM Imagenes WHERE idImagen = :OLD_idImagen AND idInmueble = :OLD_idInmueble")};

const QString SQLPublicaciones = QStringLiteral(
    "SELECT * FROM PublicacionesDeInmueble WHERE idInmueble = :idInmueble AND idEmpresa = :idEmpresa ORDER BY idPublicacion");
const TFilasEnCache::TSentencias SentPublicaciones = {
    QStringLiteral("INSERT INTO PublicacionesDeInmueble (idInmueble, portal, link, fechaAlta, fechaMod, idUsuario, idEmpresa, estado) "
                   "VALUES (:idInmueble, :portal, :link, :fechaAlta, :fechaMod, :idUsuario, :idEmpresa, :estado) RETURNING idPublicacion"),
    QStringLiteral("UPDATE PublicacionesDeInmueble SET portal = :portal, link = :link, fechaMod = :fechaMod, idUsuario = :idUsuario, "
                   "estado = :estado WHERE idPublicacion = :OLD_idPublicacion"),
    QStringLiteral("DELETE FROM PublicacionesDeInmueble WHERE idPublicacion = :OLD_idPublicacion")};

// Comparables are keyed by a property already checked to be the company's.
const QString SQLComparables =
    QStringLiteral("SELECT * FROM InmueblesComparables WHERE idInmueble = :idInmueble ORDER BY idInmuebleComparable");
// The UPDATE leaves out idInmueble, fechaAlta and idEmpresa, so a comparable stays with the
// property it was entered for.
const TFilasEnCache::TSentencias SentComparables = {
    QStringLiteral("INSERT INTO InmueblesComparables (idInmueble, idPais, idProvincia, idLocalidad, direccion, descripcion, "
                   "nombreFuente, telefonoFuente, linkFuente, rutaImagen, piso, depto, medidas, superficie, valor, fechaAlta, "
                   "fechaMod, idUsuario, idEmpresa, estado) VALUES (:idInmueble, :idPais, :idProvincia, :idLocalidad, :direccion, "
                   ":descripcion, :nombreFuente, :telefonoFuente, :linkFuente, :rutaImagen, :piso, :depto, :medidas, :superficie, "
                   ":valor, :fechaAlta, :fechaMod, :idUsuario, :idEmpresa, :estado) RETURNING idInmuebleComparable"),
    QStringLiteral("UPDATE InmueblesComparables SET idPais = :idPais, idProvincia = :idProvincia, idLocalidad = :idLocalidad, "
                   "direccion = :direccion, descripcion = :descripcion, nombreFuente = :nombreFuente, telefonoFuente = :telefonoFuente, "
                   "linkFuente = :linkFuente, rutaImagen = :rutaImagen, piso = :piso, depto = :depto, medidas = :medidas, "
                   "superficie = :superficie, valor = :valor, fechaMod = :fechaMod, idUsuario = :idUsuario, estado = :estado "
                   "WHERE idInmuebleComparable = :OLD_idInmuebleComparable"),
    QStringLiteral("DELETE FROM InmueblesComparables WHERE idInmuebleComparable = :OLD_idInmuebleComparable")};

// The agenda keeps its events in Eventos; the property column, the time and
// the state come with the agenda's own columns, and until they exist a
// property simply has no events to show.
const QString SQLEventos = QStringLiteral(
    "SELECT E.idEvento, E.fecha, E.hora, E.descripcion, E.idEstado, U.Nombre AS Usuario, P.Nombre AS Persona, "
    "CASE E.idEstado WHEN 1 THEN 'Pendiente' WHEN 2 THEN 'Finalizado' WHEN 3 THEN 'Cancelado' ELSE 'No Definido' END AS DescEstado "
    "FROM Eventos E LEFT JOIN Usuarios U ON U.idUsuario = E.idUsuario LEFT JOIN Personas P ON P.idPersona = E.IdPersona "
    "WHERE E.idEmpresa = :idEmpresa AND E.idInmueble = :idInmueble ORDER BY E.hora NULLS FIRST");
// Gives the grid the same column names with no rows, without naming the columns of Eventos that
// may not exist yet; E.idUsuario is there just to give those names something to select. It keeps
// both parameters so that AbrirHijos can pass the same values to either query.
const QString SQLEventosVacio = QStringLiteral(
    "SELECT E.idEvento, E.fecha, E.idUsuario AS hora, E.idUsuario AS descripcion, E.idUsuario AS idEstado, "
    "E.idUsuario AS Usuario, E.idUsuario AS Persona, E.idUsuario AS DescEstado FROM Eventos E WHERE 1 = 0 "
    "AND E.idEmpresa = :idEmpresa AND :idInmueble = 0");

bool EventosConInmueble()
{
    // -1 means not asked yet. The answer is then kept for the rest of the run, so a column added
    // to Eventos while the program is open is noticed after a restart.
    static int hay = -1;
    if (hay < 0) {
        // A query without rows still describes its columns. Both spellings are looked for because
        // PostgreSQL returns unquoted names in lower case.
        TConsulta q(QStringLiteral("SELECT * FROM Eventos WHERE 1 = 0"));
        q.Exec();
        hay = q.Registro().indexOf(QStringLiteral("idinmueble")) >= 0 || q.Registro().indexOf(QStringLiteral("idInmueble")) >= 0;
    }
    return hay == 1;
}

QVariant Flag(bool v) { return v ? 1 : 0; }

void CalcularOperacion(QVariantMap &f)
{
    // The two totals are not columns of the table: they are worked out from the row as it is
    // loaded, and SentOperaciones has no parameter for them.
    const Currency precio = Currency::FromVariant(f.value(QStringLiteral("precio")));
    f.insert(QStringLiteral("montocomision"),
             MDInmuebles::MontoComision(precio, Currency::FromVariant(f.value(QStringLiteral("porccomisioninmo")))).ToVariant());
    const QVariant tope = f.value(QStringLiteral("topefacturable"));
    f.insert(QStringLiteral("montoafacturar"),
             MDInmuebles::MontoAFacturar(precio, Currency::FromVariant(tope),
                                         Currency::FromVariant(f.value(QStringLiteral("porccomisionfacturable")))));
}

void CalcularGasto(QVariantMap &f)
{
    f.insert(QStringLiteral("pagado"), MDInmuebles::TextoSiNo(f.value(QStringLiteral("entregapagoalprop"))));
    f.insert(QStringLiteral("trasladar"), MDInmuebles::TextoSiNo(f.value(QStringLiteral("trasladamontoafactura"))));
}

// As every amount shown reads: "1.234,50".
QString TextoImporte(const QVariant &v) { return v.isNull() ? QString() : FormatearImporte(Currency::FromVariant(v), 2); }

// The in-memory filter of the image pages.
class TFiltroImagenes : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void SetTipo(int tipo)
    {
        // Types 1 and 2 share the column publicarEnWeb and differ in the value wanted: 1 lists the
        // published pictures, 2 those that are not. Type 3 asks for the main photo and 4 for the
        // map; another number leaves the field empty, which lets every row through.
        m_campo = tipo == 1 || tipo == 2 ? QStringLiteral("publicarEnWeb")
                  : tipo == 3           ? QStringLiteral("fotoPrincipal")
                  : tipo == 4           ? QStringLiteral("mapa")
                                        : QString();
        m_valor = tipo == 2 ? 0 : 1;
        // Without this the views would keep the rows chosen by the previous type.
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int fila, const QModelIndex &) const override
    {
        if (m_campo.isEmpty()) return true;
        // The cast is unchecked, so the source model must be a TFilasEnCache, as the constructor
        // of TDM_Inmuebles sets it.
        auto *m = static_cast<TFilasEnCache *>(sourceModel());
        // A null flag counts as 0: a picture whose publicarEnWeb is null appears under type 2 and
        // not under type 1.
        return NVL(m->Valor(fila, m_campo), 0).toInt() == m_valor;
    }

private:
    QString m_campo;
    int m_valor = 1;
};
}

// ---------------------------------------------------------------------------

Currency MDInmuebles::MontoComision(Currency precio, Currency porcComision)
{
    // The percentage is a whole figure, 3 for 3 %, hence the division by 100: a price of 200000 at
    // 3 gives 6000.
    return Redondear(Currency::MulDiv(precio, porcComision, 1, 100), 0);
}

QVariant MDInmuebles::MontoAFacturar(Currency precio, Currency tope, Currency porcFacturable)
{
    // With a negative cap there is no amount to invoice; the null result makes TextoImporte leave
    // the cell blank, which is not the same as showing a zero.
    if (tope < Currency()) return {};
    // A cap of 0 means no cap. With a cap of 60000 and 10 %, a price of 100000 is cut to 60000 and
    // gives 6000, while a price of 50000 is below the cap and gives 5000.
    const Currency base = !tope.EsCero() && precio >= tope ? tope : precio;
    return Redondear(Currency::MulDiv(base, porcFacturable, 1, 100), 0).ToVariant();
}

QString MDInmuebles::TextoSiNo(const QVariant &valor)
{
    // Null stays blank, so a flag that was not filled in does not read as NO.
    if (valor.isNull() || !valor.isValid()) return {};
    return ComoBool(valor) ? QStringLiteral("SI") : QStringLiteral("NO");
}

QString MDInmuebles::MensajeCodigoLargo(const QString &codigo)
{
    return QStringLiteral("El código de inmueble «%1» tiene más de %2 caracteres y no se puede guardar.")
        .arg(codigo)
        .arg(LargoCodigo);
}

// " CA " and 42 give "CA42". The number is not padded, so the code grows by a character when the
// counter passes 9, 99 and so on, which is why AvanzarIndice has to check the length.
QString MDInmuebles::Codigo(const QString &sigla, qint64 indice) { return sigla.trimmed() + QString::number(indice); }

MDInmuebles::TPaginaDetalle MDInmuebles::PaginaDeGrupo(const QVariant &idGrupoInmuebles)
{
    // A null or unknown group falls to the general page, so a property with no type chosen yet
    // still has a page to show.
    switch (NVL(idGrupoInmuebles, 0).toInt()) {
    case 1: return TPaginaDetalle::CQL;
    case 2: return TPaginaDetalle::Deptos;
    case 3: return TPaginaDetalle::Terreno;
    case 4: return TPaginaDetalle::Campo;
    default: return TPaginaDetalle::Detalles;
    }
}

// ---------------------------------------------------------------------------

TDM_Inmuebles::TDM_Inmuebles(QObject *parent) : QObject(parent)
{
    // The models are children of this object, so Qt deletes them with it and the destructor has
    // nothing to free by hand.
    qTipos = new QSqlQueryModel(this);
    qInmueble = new TRegistro(this);
    qInmueble->SetTabla(QStringLiteral("Inmuebles"));
    qOperaciones = new TFilasEnCache(this);
    qImagenes = new TFilasEnCache(this);
    qGastos = new TFilasEnCache(this);
    qAtributosDinamicos = new TFilasEnCache(this);
    qPublicaciones = new TFilasEnCache(this);
    qInmueblesComparables = new TFilasEnCache(this);
    qEventos = new TFilasEnCache(this);

    // No SetCampoClave here: an operation is keyed by idInmueble and idOperacion, both known
    // before the insert, and its INSERT returns no new id. The other editable lists name their
    // key.
    qOperaciones->SetSentencias(SentOperaciones);
    qOperaciones->SetCalculoAlCargar(CalcularOperacion);
    qOperaciones->SetColumnas({{QStringLiteral("Operacion"), QStringLiteral("Operación")},
                               {QStringLiteral("precio"), QStringLiteral("Precio"), TextoImporte},
                               {QStringLiteral("Moneda"), QStringLiteral("Moneda")},
                               {QStringLiteral("porcComisionInmo"), QStringLiteral("% Comisión"), TextoImporte},
                               {QStringLiteral("porcComisionFacturable"), QStringLiteral("% A Facturar"), TextoImporte},
                               {QStringLiteral("MontoComision"), QStringLiteral("Total Comisión"), TextoImporte},
                               {QStringLiteral("MontoAFacturar"), QStringLiteral("Total a Facturar"), TextoImporte}});
    qGastos->SetSentencias(SentGastos());
    qGastos->SetCampoClave(QStringLiteral("idGastoFijo"));
    qGastos->SetCalculoAlCargar(CalcularGasto);
    qGastos->SetColumnas({{QStringLiteral("descripcion"), QStringLiteral("Descripción")},
                          {QStringLiteral("monto"), QStringLiteral("Monto"), TextoImporte},
                          {QStringLiteral("Trasladar"), QStringLiteral("Se traslada a la liquidación")},
                          {QStringLiteral("Pagado"), QStringLiteral("Se entrega pago al propietario")}});
    qImagenes->SetSentencias(SentImagenes);
    qImagenes->SetCampoClave(QStringLiteral("idImagen"));
    // The image grids name each picture by its title; the rest is the editor's business.
    qImagenes->SetColumnas({{QStringLiteral("titulo"), QStringLiteral("Título de la Imagen")}});
    qAtributosDinamicos->SetSentencias(ValorAtributoDinamico::Sentencias(TDuenioAtributo::Inmueble));
    qAtributosDinamicos->SetCampoClave(QStringLiteral("idDetalle"));
    qAtributosDinamicos->SetCalculoAlCargar(
        [](QVariantMap &f) { f.insert(QStringLiteral("valor"), ValorAtributoDinamico::TextoValorEnGrilla(f)); });
    qAtributosDinamicos->SetColumnas({{QStringLiteral("descAtributo"), QStringLiteral("Descripción del Atributo")},
                                      {QStringLiteral("Valor"), QStringLiteral("Valor")}});
    qPublicaciones->SetSentencias(SentPublicaciones);
    qPublicaciones->SetCampoClave(QStringLiteral("idPublicacion"));
    qPublicaciones->SetColumnas({{QStringLiteral("portal"), QStringLiteral("Portal Web")}, {QStringLiteral("link"), QStringLiteral("Link")}});
    qInmueblesComparables->SetSentencias(SentComparables);
    qInmueblesComparables->SetCampoClave(QStringLiteral("idInmuebleComparable"));
    // qEventos gets columns but no statements: this module shows the agenda's events and does not
    // write them, so Hijos leaves the list out.
    qEventos->SetColumnas({{QStringLiteral("DescEstado"), QStringLiteral("Estado")},
                           {QStringLiteral("fecha"), QStringLiteral("Fecha"),
                            [](const QVariant &v) { return ComoFecha(v).toString(QStringLiteral("dd/MM/yyyy")); }},
                           {QStringLiteral("hora"), QStringLiteral("Hora")},
                           {QStringLiteral("descripcion"), QStringLiteral("Evento")},
                           {QStringLiteral("Usuario"), QStringLiteral("Usuario")},
                           {QStringLiteral("Persona"), QStringLiteral("Persona relacionada")}});

    // The filter sits between qImagenes and the views, so changing the page hides rows without
    // touching the cached ones. A row number taken from DSImagenes must go through mapToSource
    // before it is used on qImagenes.
    auto *filtro = new TFiltroImagenes(this);
    filtro->setSourceModel(qImagenes);
    DSImagenes = filtro;

    // GrupoDelTipo and Escribir read this model by position: 0 is idTipo, 1 is Nombre and 4 is
    // idGrupoInmuebles. Changing the order of the SELECT list means changing them too.
    QSqlQuery q(TDM::Conexion());
    q.prepare(QStringLiteral("SELECT idTipo, Nombre, Sigla, indice AS Indice, idGrupoInmuebles FROM TiposDeInmuebles "
                             "WHERE idEmpresa = :idEmpresa ORDER BY Nombre"));
    q.bindValue(QStringLiteral(":idEmpresa"), UsuarioActual.idEmpresa);
    q.exec();
    // QSqlQueryModel may fetch its rows in batches, and rowCount counts just those already
    // fetched. The loop brings in the rest, or a search by type could miss the later ones.
    qTipos->setQuery(std::move(q));
    while (qTipos->canFetchMore()) qTipos->fetchMore();
}

TDM_Inmuebles::~TDM_Inmuebles() = default;

QList<TFilasEnCache *> TDM_Inmuebles::Hijos() const
{
    // These are the lists Guardado confirms after the commit; a new list that Escribir saves has
    // to be added here as well.
    return {qOperaciones, qImagenes, qGastos, qAtributosDinamicos, qPublicaciones, qInmueblesComparables};
}

void TDM_Inmuebles::AbrirHijos(int idInmueble)
{
    const QSqlDatabase db = TDM::Conexion();
    const QVariantMap p = {{QStringLiteral("idInmueble"), idInmueble}, {QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa}};
    qOperaciones->Cargar(db, SQLOperaciones, p);
    qImagenes->Cargar(db, SQLImagenes, p);
    qGastos->Cargar(db, SQLGastos, p);
    // The attribute query names its parameter id, so it cannot share the map used by the other
    // lists.
    qAtributosDinamicos->Cargar(db, ValorAtributoDinamico::SQLValores(TDuenioAtributo::Inmueble), {{QStringLiteral("id"), idInmueble}});
    qPublicaciones->Cargar(db, SQLPublicaciones, p);
    qInmueblesComparables->Cargar(db, SQLComparables, p);
    qEventos->Cargar(db, EventosConInmueble() ? SQLEventos : SQLEventosVacio, p);
}

void TDM_Inmuebles::NuevoInmueble()
{
    // The same columns as SQLInmueble but no row: Insertar needs just the description of the
    // columns to start an empty record.
    TConsulta q(QStringLiteral("SELECT I.*, E.descripcion AS DescEstado FROM Inmuebles I LEFT JOIN Estados E ON 1 = 0 WHERE 1 = 0"));
    q.Exec();
    qInmueble->Insertar(q.Registro());
    QVariantMap f;
    if (const TEmpresa *e = EmpresaActual()) {
        // A negative id in the company's data means the place is not set and becomes null here; 0
        // is kept as it comes. Without a current company the three places stay empty.
        auto id = [](int v) { return v < 0 ? QVariant() : QVariant(v); };
        f.insert(QStringLiteral("idPais"), id(e->idPais));
        f.insert(QStringLiteral("idProvincia"), id(e->idProvincia));
        f.insert(QStringLiteral("idLocalidad"), id(e->idLocalidad));
    }
    for (const QString &c : Caracteristicas) f.insert(c, 0);
    f.insert(QStringLiteral("publicarEnWeb"), 1);
    for (const char *c : {"destacado", "forzarPublicacion", "publicarEnDiario", "cartel"}) f.insert(QLatin1String(c), 0);
    f.insert(QStringLiteral("tipoNegocio"), 1);
    const QDate hoy = QDate::currentDate();
    for (const char *c : {"fechaIngreso", "fechaTasacion", "fechaNegocio", "fechaVtoNegocio"}) f.insert(QLatin1String(c), hoy);
    qInmueble->AsignarValores(f);
    // 0 stands for a property not saved yet, the same value IdInmueble gives for one. Loading with
    // it replaces the lists of the property that was open before.
    AbrirHijos(0);
}

void TDM_Inmuebles::AbrirInmueble(int idInmueble)
{
    TConsulta q(SQLInmueble);
    q.Bind(QStringLiteral("idInmueble"), idInmueble).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    q.Exec();
    // Also raised for a property of another company, since the query asks for both. It comes
    // before Editar, so a failed open leaves the record loaded earlier as it was.
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró el inmueble con código interno %1.").arg(idInmueble));
    const QSqlRecord r = q.Registro();
    QVariantMap fila;
    for (int i = 0; i < r.count(); ++i) fila.insert(r.fieldName(i), r.value(i));
    qInmueble->Editar(r, fila);
    AbrirHijos(idInmueble);
}

// 0 means that the property has no key yet; FilaAtributo turns that 0 back into null.
int TDM_Inmuebles::IdInmueble() const { return NVL(qInmueble->Valor(QStringLiteral("idInmueble")), 0).toInt(); }
QString TDM_Inmuebles::Codigo() const { return ComoTexto(qInmueble->Valor(QStringLiteral("codigo"))); }

void TDM_Inmuebles::SetPropietario(int idPersona)
{
    // The call is ignored, without an error, when the record is not being edited. An id of 0 or
    // less clears the owner.
    if (qInmueble->EnEdicion()) qInmueble->SetValor(QStringLiteral("idPropietario"), idPersona > 0 ? QVariant(idPersona) : QVariant());
}

TDatosInmueble TDM_Inmuebles::Datos() const { return DatosInmueble::Leer(*qInmueble); }
void TDM_Inmuebles::SetDatos(const TDatosInmueble &datos) { DatosInmueble::Escribir(*qInmueble, datos); }

QVariant TDM_Inmuebles::GrupoDelTipo() const
{
    // With no type chosen the loop does not start and the result is empty, which PaginaDeGrupo
    // turns into the general page.
    const std::optional<int> tipo = Datos().idTipoInmueble;
    for (int r = 0; tipo && r < qTipos->rowCount(); ++r)
        if (qTipos->index(r, 0).data().toInt() == *tipo) return qTipos->index(r, 4).data();
    return {};
}

void TDM_Inmuebles::SetSolicitanteTasacion(int idPersona)
{
    if (qInmueble->EnEdicion())
        qInmueble->SetValor(QStringLiteral("idSolicitanteTasacion"), idPersona > 0 ? QVariant(idPersona) : QVariant());
}

QVariantMap TDM_Inmuebles::AsignarGastoFijo(const TGastoFijoDeInmueble &g)
{
    // The check comes before a row is built, so if it throws, the list of expenses has not been
    // changed.
    GastosFijosGenericosABM::VerificarGastoFijo(g.idGastoFijoGenerico);
    QVariantMap f;
    f.insert(QStringLiteral("idGastoFijoGenerico"), g.idGastoFijoGenerico > 0 ? QVariant(g.idGastoFijoGenerico) : QVariant());
    f.insert(QStringLiteral("descripcion"), g.descripcion);
    f.insert(QStringLiteral("monto"), g.monto.ToVariant());
    f.insert(QStringLiteral("entregaPagoAlProp"), Flag(g.entregaPagoAlProp));
    f.insert(QStringLiteral("trasladaMontoAFactura"), Flag(g.trasladaMontoAFactura));
    f.insert(QStringLiteral("incluirEnComision"), Flag(g.incluirEnComision));
    f.insert(QStringLiteral("calculaPorcentaje"), Flag(g.calculaPorcentaje));
    // The percentage is kept just while calculaPorcentaje is on: a 5 left in the form with the
    // flag off is stored as null.
    f.insert(QStringLiteral("porcentaje"), g.calculaPorcentaje ? g.porcentaje.ToVariant() : QVariant());
    // Unlike the flags above, a no is stored here as null and not as 0.
    f.insert(QStringLiteral("solicitarComprobante"), g.solicitarComprobante ? QVariant(1) : QVariant());
    for (int m = 0; m < 12; ++m) f.insert(Meses.at(m), Flag(g.meses[size_t(m)]));
    CalcularGasto(f);
    return f;
}

void TDM_Inmuebles::AgregarGastoFijo(const TGastoFijoDeInmueble &gasto)
{
    QVariantMap f = AsignarGastoFijo(gasto);
    SetCamposAuditoria(f, u'A');
    qGastos->Agregar(f);
}

void TDM_Inmuebles::ModificarGastoFijo(int fila, const TGastoFijoDeInmueble &gasto)
{
    QVariantMap f = AsignarGastoFijo(gasto);
    SetCamposAuditoria(f, u'M');
    // An edit must not carry a creation date of its own; the row keeps the one it has.
    f.remove(QStringLiteral("fechaAlta"));
    qGastos->Modificar(fila, f);
}

// The reverse of AsignarGastoFijo: a null idGastoFijoGenerico comes back as 0, and that 0 becomes
// null again when the expense is assigned to a row.
TGastoFijoDeInmueble TDM_Inmuebles::LeerGastoFijo(int fila) const
{
    auto v = [&](const char *c) { return qGastos->Valor(fila, QLatin1String(c)); };
    TGastoFijoDeInmueble g;
    g.idGastoFijoGenerico = NVL(v("idGastoFijoGenerico"), 0).toInt();
    g.descripcion = ComoTexto(v("descripcion"));
    g.monto = Currency::FromVariant(v("monto"));
    g.entregaPagoAlProp = ComoBool(v("entregaPagoAlProp"));
    g.trasladaMontoAFactura = ComoBool(v("trasladaMontoAFactura"));
    g.incluirEnComision = ComoBool(v("incluirEnComision"));
    g.calculaPorcentaje = ComoBool(v("calculaPorcentaje"));
    g.solicitarComprobante = ComoBool(v("solicitarComprobante"));
    g.porcentaje = Currency::FromVariant(v("porcentaje"));
    for (int m = 0; m < 12; ++m) g.meses[size_t(m)] = ComoBool(qGastos->Valor(fila, Meses.at(m)));
    return g;
}

namespace {
QVariantMap FilaAtributo(const TAtributoDinamicoDeInmueble &a, int idInmueble)
{
    QVariantMap f = a.ValoresParaGuardar();
    // What is not stored yet gets a null key. On a new property idInmueble is filled later, from
    // the fixed values that Escribir passes to Aplicar.
    f.insert(QStringLiteral("idDetalle"), a.idDetalle > 0 ? QVariant(a.idDetalle) : QVariant());
    f.insert(QStringLiteral("idInmueble"), idInmueble > 0 ? QVariant(idInmueble) : QVariant());
    f.insert(QStringLiteral("idAtributoDinamico"), a.AtributoDinamico.idAtributoDinamico);
    // The description and the text of the value are added for the grid, which shows the row before
    // it has been saved and read again.
    f.insert(QStringLiteral("descAtributo"), a.AtributoDinamico.descAtributo);
    f.insert(QStringLiteral("idTipoAtributo"), a.IdTipo());
    f.insert(QStringLiteral("Valor"), a.GetValorComoTexto());
    return f;
}
}

void TDM_Inmuebles::AgregarAtributoDinamico(const TAtributoDinamicoDeInmueble &valor)
{
    qAtributosDinamicos->Agregar(FilaAtributo(valor, IdInmueble()));
}

void TDM_Inmuebles::ModificarAtributoDinamico(int fila, const TAtributoDinamicoDeInmueble &valor)
{
    qAtributosDinamicos->Modificar(fila, FilaAtributo(valor, IdInmueble()));
}

void TDM_Inmuebles::FiltrarImagenes(int tipo) { static_cast<TFiltroImagenes *>(DSImagenes)->SetTipo(tipo); }

bool TDM_Inmuebles::TieneImagenPrincipal() const
{
    // Counts the pictures that the current filter lets through, not the whole list, so the answer
    // depends on the last FiltrarImagenes. mapToSource turns the filtered row into the row of
    // qImagenes that Valor expects.
    for (int i = 0; i < DSImagenes->rowCount(); ++i)
        if (ComoBool(qImagenes->Valor(DSImagenes->mapToSource(DSImagenes->index(i, 0)).row(), QStringLiteral("fotoPrincipal"))))
            return true;
    return false;
}

bool TDM_Inmuebles::TieneMapa() const
{
    // Goes through the same filter as TieneImagenPrincipal, so the page chosen last affects this
    // answer too.
    for (int i = 0; i < DSImagenes->rowCount(); ++i)
        if (ComoBool(qImagenes->Valor(DSImagenes->mapToSource(DSImagenes->index(i, 0)).row(), QStringLiteral("mapa")))) return true;
    return false;
}

bool TDM_Inmuebles::ExisteCodigo(const QString &codigo, const QSqlDatabase &db)
{
    // Upper and lower case count as equal and blanks around the given code are dropped: " ca42 "
    // finds "CA42". The property being edited is not left out, so its own saved code is reported
    // as existing.
    TConsulta q(Con(db), QStringLiteral("SELECT idInmueble FROM Inmuebles WHERE idEmpresa = :idEmpresa AND ")
                             + Dialecto::IgualSinMayusculas(QStringLiteral("codigo"), QStringLiteral(":codigo")));
    q.Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa).Bind(QStringLiteral("codigo"), codigo.trimmed());
    return q.Escalar().isValid();
}

QString TDM_Inmuebles::SiguienteCodigo(int idTipo, const QSqlDatabase &db)
{
    // This is a preview: it reads the counter and does not move it. With sigla CA and indice 41,
    // two editors may both show CA42; the first to save gets it, and AvanzarIndice gives CA43 to
    // the other.
    TConsulta q(Con(db), QStringLiteral("SELECT Sigla, indice FROM TiposDeInmuebles WHERE idTipo = :idTipo AND idEmpresa = :idEmpresa"));
    q.Bind(QStringLiteral("idTipo"), idTipo).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    q.Exec();
    if (!q.Next()) return {};
    // Must follow the same rule as the UPDATE in AvanzarIndice: a null counter starts from
    // IndiceInicialCodigo, and the first code is one above it. Otherwise the preview and the saved
    // code would differ even with a single user.
    return MDInmuebles::Codigo(ComoTexto(q.Valor(0)), NVL(q.Valor(1), Sesion::IndiceInicialCodigo).toLongLong() + 1);
}

QString TDM_Inmuebles::AvanzarIndice(int idTipo, const QSqlDatabase &db)
{
    // One statement reads and advances the counter: the row stays locked
    // until the save commits, so a second writer waits and gets the next one.
    TConsulta q(Con(db), QStringLiteral("UPDATE TiposDeInmuebles SET indice = COALESCE(indice, :inicial) + 1 "
                                        "WHERE idTipo = :idTipo AND idEmpresa = :idEmpresa RETURNING indice, Sigla, Nombre"));
    q.Bind(QStringLiteral("inicial"), Sesion::IndiceInicialCodigo).Bind(QStringLiteral("idTipo"), idTipo)
        .Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    q.Exec();
    // Here an unknown type stops the save, while SiguienteCodigo just gives an empty preview.
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró el tipo de inmueble elegido."));
    const QString codigo = MDInmuebles::Codigo(ComoTexto(q.Valor(1)), q.Valor(0).toLongLong());
    const QString nombre = ComoTexto(q.Valor(2));
    // Reads the statement to its end, so that it is not still open when the save goes on to the
    // next ones. The values needed were copied out before this.
    while (q.Next()) {}
    // The error leaves Guardar before its Confirmar, so the step the counter has just taken is not
    // confirmed along with it.
    if (codigo.size() > MDInmuebles::LargoCodigo)
        throw EZupel(QStringLiteral("El tipo de inmueble \"%1\" ya usó todos sus códigos posibles (el siguiente, %2, excede los %3 "
                                    "caracteres del código). Por favor cree otro tipo de inmueble con otra sigla.")
                         .arg(nombre, codigo)
                         .arg(MDInmuebles::LargoCodigo));
    return codigo;
}

QString TDM_Inmuebles::NuevoArchivoPendiente(const QString &nombre)
{
    // The folder is made for the first picture and then reused. QTemporaryDir deletes its folder
    // when it is destroyed, so a pending file that no save has moved lasts no longer than
    // m_pendientes.
    if (!m_pendientes) {
        auto dir = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("halvorin-imagenes-XXXXXX")));
        if (!dir->isValid())
            throw EZupel(QStringLiteral("No se pudo cargar la imagen: : no se pudo crear una carpeta temporal (%1).").arg(dir->errorString()));
        m_pendientes = std::move(dir);
    }
    // The running number keeps pictures with the same name apart: foto.jpg chosen twice gives
    // 1_foto.jpg and 2_foto.jpg.
    return m_pendientes->filePath(QString::number(++m_nroPendiente) + u'_' +
                                  ImagenesInmueble::ParteSegura(ImagenesInmueble::NombreDeArchivo(nombre)));
}

void TDM_Inmuebles::PlanearImagenes(const QString &codigo)
{
    // This step decides paths and notes the work in m_archivos without touching a file, because a
    // rollback could not bring a moved file back.
    m_archivos.clear();
    // The paths of the other rows are read anew for each picture because the loop changes ruta as
    // it goes: of two new pictures called foto.jpg, the second must see the path just given to the
    // first. The row itself is skipped so that its own name does not count as taken.
    auto Otras = [this](int excepto) {
        QStringList r;
        for (int i = 0; i < qImagenes->Filas(); ++i)
            if (i != excepto) r << ComoTexto(qImagenes->Valor(i, QStringLiteral("ruta")));
        return r;
    };
    // Every image of the property, whatever page filtered the list last.
    for (int fila = 0; fila < qImagenes->Filas(); ++fila) {
        const QString pendiente = ComoTexto(qImagenes->Valor(fila, ColumnaPendiente));
        const QString origen = ComoTexto(qImagenes->Valor(fila, QStringLiteral("rutaOrigen")));
        const QString ruta = ComoTexto(qImagenes->Valor(fila, QStringLiteral("ruta")));
        // A pending file counts while it is still on disk; if it has gone, the picture may still
        // be copied from rutaOrigen under the next condition.
        const bool espera = !pendiente.isEmpty() && QFileInfo::exists(pendiente);
        // A chosen file whose stored copy is missing here is copied as it is.
        const bool copiar = !espera && !origen.isEmpty() && QFileInfo::exists(origen) && (ruta.isEmpty() || !QFileInfo::exists(ruta));
        // With nothing to bring in, the row keeps the path it has, even if the property's code has
        // changed.
        if (!espera && !copiar) continue;
        // The folder is the saved code's; the name stays free of the other
        // images' names and of the files already there.
        const QString destino = ImagenesInmueble::RutaLibre(ImagenesInmueble::RutaDeCarpeta(codigo),
                                                            ruta.isEmpty() ? origen : ruta, Otras(fila));
        // Raised inside the transaction and before the image rows are written, so a path that is
        // too long stops the save while there is still something to undo.
        if (const QString l = ImagenesInmueble::ControlLargo(destino); !l.isEmpty()) throw EZupel(l.mid(2));
        // The row must hold the final path before Escribir applies qImagenes, or the table would
        // keep the old one.
        if (ruta != destino) qImagenes->Modificar(fila, {{QStringLiteral("ruta"), destino}});
        // A pending file will be moved out of the temporary folder; a file picked elsewhere is
        // copied, so the user's own stays where it is.
        m_archivos << TArchivoImagen{espera ? pendiente : origen, destino, espera};
    }
}

void TDM_Inmuebles::GuardarArchivosDeImagenes()
{
    // Runs after the commit, when a failure can no longer cancel the save. A picture that cannot
    // be placed is therefore noted in m_noGuardadas with its path and reason, and the loop goes on
    // with the next.
    m_noGuardadas.clear();
    for (const TArchivoImagen &a : std::as_const(m_archivos)) {
        const QString destino = QDir::fromNativeSeparators(a.destino);
        QString error;
        // The checks stop at the first failure. A file already at the destination is not
        // overwritten, even one that appeared after PlanearImagenes looked for a free name.
        if (!QDir().mkpath(QFileInfo(destino).absolutePath())) error = QStringLiteral("no se pudo crear la carpeta");
        else if (QFileInfo::exists(destino)) error = QStringLiteral("ya existe un archivo con ese nombre");
        else {
            QFile f(a.origen);
            if (!(a.mover ? f.rename(destino) : f.copy(destino))) error = f.errorString();
        }
        if (!error.isEmpty()) m_noGuardadas << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(destino), error);
    }
    m_archivos.clear();
}

int TDM_Inmuebles::Escribir(QChar modo, const QSqlDatabase &dbDado)
{
    const QSqlDatabase db = Con(dbDado);
    // Names in lower case first (PostgreSQL gives them so); the values set
    // here then replace the row's own whatever case it came in.
    QVariantMap fila;
    const QVariantMap valores = qInmueble->Valores();
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) fila.insert(it.key().toLower(), it.value());
    auto poner = [&fila](const QString &campo, const QVariant &valor) { fila.insert(campo.toLower(), valor); };
    // A blank title is made from the type and the address: "Casa" and "Calle 12 340" give "Casa en
    // Calle 12 340". It goes into the row to be written and not into qInmueble.
    if (ComoTexto(fila.value(QStringLiteral("titulo"))).trimmed().isEmpty()) {
        QString tipo;
        for (int r = 0; r < qTipos->rowCount(); ++r)
            if (qTipos->index(r, 0).data().toInt() == fila.value(QStringLiteral("idtipoinmueble")).toInt())
                tipo = qTipos->index(r, 1).data().toString();
        // The column holds 50 characters; a long address must not stop the save.
        poner(QStringLiteral("titulo"), QString(tipo + QStringLiteral(" en ") + ComoTexto(fila.value(QStringLiteral("direccion")))).left(50));
    }
    // Whatever state and code the record held, a new property starts as available and takes its
    // code from the counter. This is done inside the transaction, so the code and the row that
    // uses it are committed together.
    if (modo == u'A') {
        poner(QStringLiteral("idEstado"), Sesion::EstadosInmueble.Disponible);
        poner(QStringLiteral("codigo"), AvanzarIndice(fila.value(QStringLiteral("idtipoinmueble")).toInt(), db));
    }
    QVariantMap auditoria;
    // Mode 'D' is audited as a modification and, not being 'A', also runs the UPDATE further down.
    SetCamposAuditoria(auditoria, modo == u'D' ? u'M' : modo);
    for (auto it = auditoria.cbegin(); it != auditoria.cend(); ++it) poner(it.key(), it.value());
    QVariantMap &porNombre = fila;
    // These three amounts go through Currency so that they are bound in the form that type gives,
    // however the record held them; a null stays null.
    for (const char *c : {"valorexpensas", "valortasacion", "valorrapidotasacion"}) {
        const QString k = QString::fromLatin1(c);
        if (!porNombre.value(k).isNull()) porNombre.insert(k, Currency::FromVariant(porNombre.value(k)).ToVariant());
    }
    // The server would refuse a longer code in its own words and the embedded
    // engine would store it whole: both get the same Spanish refusal first.
    if (const QString c = ComoTexto(porNombre.value(QStringLiteral("codigo"))); c.size() > MDInmuebles::LargoCodigo)
        throw EZupel(MDInmuebles::MensajeCodigoLargo(c));
    const QString sql = modo == u'A' ? SQLInsertarInmueble() : SQLModificarInmueble();
    TConsulta q(db, sql);
    // Binding follows the parameters found in the SQL, so a display column such as DescEstado is
    // left aside. A column missing from the row gives an invalid QVariant, the same as a null.
    for (const QString &n : TPlantillaSQL::NombresDeParametros(sql)) q.Bind(n, porNombre.value(n.toLower()));
    int id = IdInmueble();
    if (modo == u'A') {
        id = int(q.InsertarDevolviendo());
    } else {
        q.Exec();
        // An UPDATE that matches no row is not an error for the database; without this check the
        // child rows would be written for a property that was not found.
        if (q.FilasAfectadas() == 0) throw EZupel(QStringLiteral("No se encontró el inmueble con código interno %1.").arg(id));
    }
    const QString codigo = ComoTexto(porNombre.value(QStringLiteral("codigo")));
    // The id is given to the child rows at the moment of saving, because on a new property they
    // were added before it existed.
    const QVariantMap fijos = {{QStringLiteral("idInmueble"), id}};
    qOperaciones->Aplicar(db, fijos);
    // Has to stand here: it needs the final code for the folder, and it changes ruta in the rows
    // that the next line writes.
    PlanearImagenes(codigo);
    qImagenes->Aplicar(db, fijos);
    qGastos->Aplicar(db, fijos);
    qPublicaciones->Aplicar(db, fijos);
    // The attributes and the comparables are written just when the company has that feature
    // switched on.
    if (ParametrosEmpresa.verAtributosDinamicos) qAtributosDinamicos->Aplicar(db, fijos);
    if (ParametrosEmpresa.verTasacionInmueble) qInmueblesComparables->Aplicar(db, fijos);
    // The record now shows the final code; Guardar puts the earlier one back if the transaction is
    // undone.
    qInmueble->SetValor(QStringLiteral("codigo"), codigo);
    return id;
}

void TDM_Inmuebles::Guardado()
{
    // The lists are confirmed first and the files go last, so trouble with a picture does not keep
    // the saved rows from being confirmed.
    for (TFilasEnCache *h : Hijos()) h->Confirmado();
    GuardarArchivosDeImagenes();
}

int TDM_Inmuebles::Guardar(QChar modo, const QSqlDatabase &dbDado)
{
    const QSqlDatabase db = Con(dbDado);
    // Read before Escribir replaces it, and captured by value because the undo callback can run
    // after Guardar has returned.
    const QVariant codigoPrevio = qInmueble->Valor(QStringLiteral("codigo"));
    const auto deshecho = [this, codigoPrevio] {
        qInmueble->SetValor(QStringLiteral("codigo"), codigoPrevio); // the preview stays shown
        m_archivos.clear();
    };
    int id = 0;
    try {
        TTransaccion t(db);
        id = Escribir(modo, db);
        // Inside a caller's transaction the rows and the pictures wait until
        // that one commits, and go back with its rollback.
        t.AlConfirmar(m_vida.Mientras([this] { Guardado(); }));
        // Both callbacks hold this and, within a caller's transaction, may run long after Guardar
        // has returned, hence the m_vida around them. They have to be registered before Confirmar,
        // the step that can set them off.
        t.AlDeshacer(m_vida.Mientras(deshecho));
        t.Confirmar();
    } catch (...) {
        // Covers an error thrown by Escribir, when the undo callback was not registered yet.
        // Running deshecho twice does no harm: it sets the same code again and clears a list that
        // is already empty.
        deshecho();
        throw;
    }
    // Set after the block has succeeded, so a failed insert leaves the record without a key and it
    // can be saved again as new.
    qInmueble->SetValor(QStringLiteral("idInmueble"), id);
    return id;
}
