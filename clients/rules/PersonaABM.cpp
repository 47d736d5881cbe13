/*
 * Turns a Personas row into a map that an editor can fill, checks it and writes it back.
 * CargarFila or FilaNueva yields the map, Completa tests it, and Guardar opens the transaction,
 * calls Escribir and commits. Keys may come in any case: Completa and Escribir lower them with
 * Minusculas, and Enlazar looks up each SQL marker in lower case, so names that differ only in
 * case still meet. The follow-up cache travels with the person because its rows need the person's
 * id, which an insert yields only halfway through the save.
 */
#include "clients/rules/PersonaABM.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "base/Error.h"
#include "db/FilasEnCache.h"
#include "base/Funciones.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"
#include "db/PlantillaSQL.h"
#include "db/Transaccion.h"

namespace {
const QString SQLFila = QStringLiteral("SELECT * FROM Personas WHERE idPersona = :idPersona AND idEmpresa = :idEmpresa");

// Columns the editor writes; enteFiscal and codExterno belong to others.
const QString SQLInsertar = QStringLiteral(
    "INSERT INTO Personas (Nombre, idPais, idProvincia, idLocalidad, Direccion, Telefonos, celular, email, Cuit, DNI, "
    "idCondIva, ctaBancaria, cbu, idProfesion1, idprofesion2, Obs, fechaAlta, idUsuario, idEmpresa, Estado) "
    "VALUES (:Nombre, :idPais, :idProvincia, :idLocalidad, :Direccion, :Telefonos, :celular, :email, :Cuit, :DNI, "
    ":idCondIva, :ctaBancaria, :cbu, :idProfesion1, :idprofesion2, :Obs, :fechaAlta, :idUsuario, :idEmpresa, :estado) "
    "RETURNING idPersona");
// fechaAlta is left out so that an edit keeps the creation date; fechaMod is written instead.
// idEmpresa stands only in the WHERE, so an edit cannot move a person to another company.
const QString SQLModificar = QStringLiteral(
    "UPDATE Personas SET Nombre = :Nombre, idPais = :idPais, idProvincia = :idProvincia, idLocalidad = :idLocalidad, "
    "Direccion = :Direccion, Telefonos = :Telefonos, celular = :celular, email = :email, Cuit = :Cuit, DNI = :DNI, "
    "idCondIva = :idCondIva, ctaBancaria = :ctaBancaria, cbu = :cbu, idProfesion1 = :idProfesion1, "
    "idprofesion2 = :idprofesion2, Obs = :Obs, fechaMod = :fechaMod, idUsuario = :idUsuario, Estado = :estado "
    "WHERE idPersona = :idPersona AND idEmpresa = :idEmpresa");

// QMap walks its keys with capitals before small letters, so if a map holds both "idPais" and
// "idpais", the second is inserted last and its value wins.
QVariantMap Minusculas(const QVariantMap &m)
{
    QVariantMap r;
    for (auto it = m.cbegin(); it != m.cend(); ++it) r.insert(it.key().toLower(), it.value());
    return r;
}

// The marker names are read from the SQL text, so a column added to a statement is bound without a
// change here. The keys of fila must already be in lower case: a marker without a matching key
// gets an empty QVariant, not an error.
void Enlazar(TConsulta &q, const QString &sql, const QVariantMap &fila)
{
    for (const QString &n : TPlantillaSQL::NombresDeParametros(sql)) q.Bind(n, fila.value(n.toLower()));
}
}

QSqlRecord PersonaABM::Campos()
{
    // The condition is false for every row, so nothing is fetched, yet the result still describes
    // the table's columns.
    TConsulta q(QStringLiteral("SELECT * FROM Personas WHERE 1 = 0"));
    q.Exec();
    return q.Registro();
}

QVariantMap PersonaABM::CargarFila(int idPersona)
{
    TConsulta q(SQLFila);
    q.Bind(QStringLiteral("idPersona"), idPersona).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    q.Exec();
    // Next has to run before Registro, as it moves to the row whose values are then copied.
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró la persona con código %1.").arg(idPersona));
    QVariantMap fila;
    const QSqlRecord r = q.Registro();
    for (int i = 0; i < r.count(); ++i) fila.insert(r.fieldName(i).toLower(), r.value(i));
    return fila;
}

QVariantMap PersonaABM::FilaNueva()
{
    QVariantMap fila;
    // A company without province or locality (-1) leaves them empty.
    auto id = [](int v) { return v < 0 ? QVariant() : QVariant(v); };
    // Without a current company the three location keys are simply absent, and the user has to
    // choose a country before Completa accepts the row.
    if (const TEmpresa *e = EmpresaActual()) {
        fila.insert(QStringLiteral("idPais"), id(e->idPais));
        fila.insert(QStringLiteral("idProvincia"), id(e->idProvincia));
        fila.insert(QStringLiteral("idLocalidad"), id(e->idLocalidad));
    }
    fila.insert(QStringLiteral("idProfesion1"), SinProfesion);
    fila.insert(QStringLiteral("idprofesion2"), SinProfesion);
    fila.insert(QStringLiteral("idCondIva"), QStringLiteral("CF"));
    fila.insert(QStringLiteral("idPersona"), 0);
    return fila;
}

bool PersonaABM::Completa(const QVariantMap &fila)
{
    // Lowering the keys lets the same test serve a loaded row and one from FilaNueva, whose keys
    // are in mixed case.
    const QVariantMap f = Minusculas(fila);
    return !ComoTexto(f.value(QStringLiteral("nombre"))).trimmed().isEmpty() && !EsNuloOVacio(f.value(QStringLiteral("idpais")))
           && !EsNuloOVacio(f.value(QStringLiteral("idcondiva")));
}

int PersonaABM::Escribir(QChar modo, QVariantMap fila, TFilasEnCache &seguimientos)
{
    // Names in lower case first: the audit values then replace the row's own
    // audit columns whatever case the engine gave them.
    fila = Minusculas(fila);
    QVariantMap auditoria;
    SetCamposAuditoria(auditoria, modo);
    for (auto it = auditoria.cbegin(); it != auditoria.cend(); ++it) fila.insert(it.key().toLower(), it.value());
    // For an update this is the row to change; for an insert it is replaced by the id the database
    // returns.
    int id = fila.value(QStringLiteral("idpersona")).toInt();
    if (modo == u'A') {
        TConsulta q(SQLInsertar);
        Enlazar(q, SQLInsertar, fila);
        id = int(q.InsertarDevolviendo());
    } else {
        TConsulta q(SQLModificar);
        Enlazar(q, SQLModificar, fila);
        q.Exec();
        // An UPDATE that matches no row is not a database error. Without this test, saving a
        // person deleted meanwhile would seem to work and its follow-ups would be written for an
        // id that is gone.
        if (q.FilasAfectadas() == 0) throw EZupel(QStringLiteral("No se encontró la persona con código %1.").arg(id));
    }
    // The follow-ups of a new person learn its id only now.
    seguimientos.Aplicar(TDM::Conexion(), {{QStringLiteral("idPersona"), id}});
    return id;
}

int PersonaABM::Guardar(QChar modo, const QVariantMap &fila, TFilasEnCache &seguimientos)
{
    TTransaccion t;
    const int id = Escribir(modo, fila, seguimientos);
    // Ties the cache to the transaction before the commit, so its rows stop being pending only if
    // the commit succeeds.
    seguimientos.ConfirmarCon(t);
    t.Confirmar();
    return id;
}

QString PersonaABM::Titulo(QChar modo, const QString &rol)
{
    // "Persona" is feminine: "Nueva Persona", "Nuevo Propietario".
    if (modo == u'A') return (rol.endsWith(u'a') ? QStringLiteral("Nueva ") : QStringLiteral("Nuevo ")) + rol;
    if (modo == u'D') return QStringLiteral("Detalle de ") + rol;
    return QStringLiteral("Modificación de ") + rol;
}

QStringList PersonaABM::CuerpoMail(const QString &nombrePersona, const QString &emailEmpresa)
{
    return {QStringLiteral("Estimado, ") + nombrePersona, QString(), QString(),
            QStringLiteral("Por favor, si desea escribirnos enviar mails a : ") + emailEmpresa};
}
