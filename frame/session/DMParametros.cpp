/*
 * Loads the current company's row and settings into editable maps, checks them and writes them
 * back. Abrir fills qEmpresa and qParametros and remembers the original paths and stored
 * passwords, GetErrores compares against those originals, and Guardar writes without validating,
 * so callers check first. The two passwords stay outside the maps: a new one travels in
 * nuevaClaveFtp or nuevaClaveSmtp, and an unset optional means unchanged.
 */
#include "session/DMParametros.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "base/Error.h"
#include "net/Ftp.h"
#include "base/Funciones.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"
#include "base/Secretos.h"
#include "base/ValidarRuta.h"
#include <QSqlRecord>

namespace {
// One overload per type used in the defaults list, so that the macro below can convert any entry.
// Booleans become 1 or 0, doubles take the Currency form, and an invalid date becomes a Null.
QVariant AVariant(const QString &v) { return v; }
QVariant AVariant(int v) { return v; }
QVariant AVariant(double v) { return Currency::FromDouble(v).ToVariant(); }
QVariant AVariant(bool v) { return v ? 1 : 0; }
QVariant AVariant(Currency v) { return v.ToVariant(); }
QVariant AVariant(const QDateTime &v) { return v.isValid() ? QVariant(v) : QVariant(); }

// The defaults the session applies to a Null column, by column name.
const QVariantMap &DefectosParametros()
{
    // Built once, on first use. The macro turns each list entry into an insert keyed by the
    // entry's name as text, so a name must match its column exactly, case included, for
    // LeerParametros to find it.
    static const QVariantMap m = [] {
        QVariantMap d;
#define DEFECTO(tipo, nombre, defecto) d.insert(QStringLiteral(#nombre), AVariant(tipo(defecto)));
        ZUPEL_PARAMETROS(DEFECTO)
        ZUPEL_OPCIONES(DEFECTO)
#undef DEFECTO
        return d;
    }();
    return m;
}

const int LargoMaximoClave = 100; // the encrypted form must fit its column

// Three cases: unset keeps the stored password, an empty text clears it, and any other text is
// encrypted. Merging unset with empty would erase the password whenever someone saved without
// retyping it.
QString ClaveAGuardar(const std::optional<QString> &nueva, const QString &guardada)
{
    if (nueva) return nueva->isEmpty() ? QString() : Secretos::Cifrar(*nueva);
    // A value left in the clear by an older version is encrypted now.
    if (!guardada.isEmpty() && !Secretos::EstaCifrado(guardada)) return Secretos::Cifrar(guardada);
    return guardada;
}

// Only a path that changed is checked, so a stored folder that is no longer valid does not block
// saving other settings. Blank is accepted.
void ValidarCarpeta(QStringList &errores, const QString &nombre, const QString &valor, const QString &original)
{
    const QString ruta = valor.trimmed();
    if (ruta.isEmpty() || ruta == original.trimmed()) return;
    if (const QString e = ValidarRuta::Carpeta(ruta); !e.isEmpty())
        errores << QStringLiteral("» %1 no es válida: %2.").arg(nombre, e);
}
}

// Abrir reads and Guardar writes by this same list, so a column added here takes part in both.
const QStringList TFDMParametros::ColumnasEmpresa = {
    QStringLiteral("Nombre"), QStringLiteral("direccion"), QStringLiteral("idPais"), QStringLiteral("idProvincia"),
    QStringLiteral("idLocalidad"), QStringLiteral("codPostal"), QStringLiteral("telefonos"), QStringLiteral("fax"),
    QStringLiteral("email"), QStringLiteral("CUIT"), QStringLiteral("idcondIva"), QStringLiteral("rutalogo"),
    QStringLiteral("dias"), QStringLiteral("horarios"), QStringLiteral("web"), QStringLiteral("inicioActividad"),
    QStringLiteral("facturaIva"), QStringLiteral("porcIva"), QStringLiteral("ingBrutos")};

// The password columns are left out on purpose: Abrir and Guardar add them separately, which keeps
// them out of qParametros.
const QStringList TFDMParametros::ColumnasParametros = {
    QStringLiteral("rutaInstalacion"), QStringLiteral("rutaBackup"), QStringLiteral("opcionBackup"),
    QStringLiteral("ftpHost"), QStringLiteral("ftpUser"), QStringLiteral("rutaBackupRemoto"),
    QStringLiteral("smtpServer"), QStringLiteral("smtpUser"), QStringLiteral("membreteRutaLogo"), QStringLiteral("membreteNombre"),
    QStringLiteral("membreteSubtitulo"), QStringLiteral("membreteTasador")};

// A company without a settings row yields an empty record, whose values are all invalid, so every
// column falls back to its default. A column with neither value nor default comes back as an
// invalid QVariant.
QVariantMap TFDMParametros::LeerParametros(const QStringList &columnas)
{
    TConsulta q(QStringLiteral("SELECT * FROM Parametros WHERE idEmpresa = :idEmpresa"));
    SetParamEmpresa(q);
    q.Exec();
    const QSqlRecord r = q.Next() ? q.Registro() : QSqlRecord();
    QVariantMap valores;
    for (const QString &c : columnas) {
        const QVariant v = r.value(c);
        valores.insert(c, (v.isValid() && !v.isNull()) ? v : DefectosParametros().value(c));
    }
    return valores;
}

void TFDMParametros::Abrir()
{
    TConsulta e(QStringLiteral("SELECT * FROM Empresa WHERE idEmpresa = :idEmpresa"));
    SetParamEmpresa(e);
    e.Exec();
    const QSqlRecord r = e.Next() ? e.Registro() : QSqlRecord();
    qEmpresa.clear();
    for (const QString &c : ColumnasEmpresa) qEmpresa.insert(c, r.value(c));

    // The passwords are read with the rest, then take() removes them from the map as it returns
    // them.
    qParametros = LeerParametros(ColumnasParametros + QStringList{QStringLiteral("ftpPassword"), QStringLiteral("smtpPassword")});
    m_claveFtp = qParametros.take(QStringLiteral("ftpPassword")).toString();
    m_claveSmtp = qParametros.take(QStringLiteral("smtpPassword")).toString();
    // The originals that ValidarCarpeta compares with to tell whether a path was changed.
    m_rutaInstalacion = qParametros.value(QStringLiteral("rutaInstalacion")).toString();
    m_rutaBackup = qParametros.value(QStringLiteral("rutaBackup")).toString();
    // Opening again discards a password typed but not saved.
    nuevaClaveFtp.reset();
    nuevaClaveSmtp.reset();

    qCondIva.clear();
    TConsulta c(QStringLiteral("SELECT idCondIva, Descripcion FROM CondicionesIva ORDER BY Descripcion"));
    c.Exec();
    while (c.Next()) qCondIva.append({ComoTexto(c.Valor(0)), ComoTexto(c.Valor(1))});
    if (DM) DM->AbrirPaises();
}

// Collects every problem instead of stopping at the first; an empty list means Guardar may run.
QStringList TFDMParametros::GetErrores() const
{
    QStringList errores;
    if (!TieneTexto(qEmpresa.value(QStringLiteral("Nombre")).toString()))
        errores << QStringLiteral("» Debe ingresar el Nombre de su empresa.");
    ValidarCarpeta(errores, QStringLiteral("La ruta de instalación"), qParametros.value(QStringLiteral("rutaInstalacion")).toString(),
                   m_rutaInstalacion);
    ValidarCarpeta(errores, QStringLiteral("La ruta de backup"), qParametros.value(QStringLiteral("rutaBackup")).toString(), m_rutaBackup);
    const QString host = qParametros.value(QStringLiteral("ftpHost")).toString().trimmed();
    if (!host.isEmpty()) {
        try {
            // Called only for the exception it raises on a bad host; the result is dropped, and
            // user, password and path are left empty.
            Ftp::Url({host, {}, {}}, {});
        } catch (const EZupel &e) {
            errores << QStringLiteral("» ") + e.Mensaje();
        }
    }
    try {
        // Also run for its exception alone, and even when the remote folder is blank.
        Ftp::PartesCarpetaRemota(qParametros.value(QStringLiteral("rutaBackupRemoto")).toString());
    } catch (const EZupel &e) {
        errores << QStringLiteral("» ") + e.Mensaje();
    }
    // The limit applies to the typed text, before encryption.
    if (nuevaClaveFtp && nuevaClaveFtp->size() > LargoMaximoClave)
        errores << QStringLiteral("» La contraseña FTP es demasiado larga (hasta %1 caracteres).").arg(LargoMaximoClave);
    if (nuevaClaveSmtp && nuevaClaveSmtp->size() > LargoMaximoClave)
        errores << QStringLiteral("» La contraseña SMTP es demasiado larga (hasta %1 caracteres).").arg(LargoMaximoClave);
    return errores;
}

// Empresa goes first: when its row is missing the call throws and Parametros is not touched.
void TFDMParametros::Guardar()
{
    QVariantMap empresa;
    for (const QString &c : ColumnasEmpresa) empresa.insert(c, qEmpresa.value(c));
    ActualizarFilaEmpresa(QStringLiteral("Empresa"), empresa, false);

    QVariantMap parametros;
    for (const QString &c : ColumnasParametros) parametros.insert(c, qParametros.value(c));
    // Stored trimmed because GetErrores trims the local paths and the host before checking them.
    for (const QString &c : {QStringLiteral("rutaInstalacion"), QStringLiteral("rutaBackup"), QStringLiteral("ftpHost"),
                             QStringLiteral("rutaBackupRemoto")})
        parametros[c] = parametros.value(c).toString().trimmed();
    parametros.insert(QStringLiteral("ftpPassword"), ClaveAGuardar(nuevaClaveFtp, m_claveFtp));
    parametros.insert(QStringLiteral("smtpPassword"), ClaveAGuardar(nuevaClaveSmtp, m_claveSmtp));
    ActualizarFilaEmpresa(QStringLiteral("Parametros"), parametros, true);
}

// Updates the company's row and, if crearSiFalta allows it, inserts a missing one and updates
// again.
void TFDMParametros::ActualizarFilaEmpresa(const QString &tabla, const QVariantMap &valores, bool crearSiFalta)
{
    const QSqlDatabase db = TDM::Conexion();
    QStringList asignaciones;
    // Placeholders are numbered by position: a map with Nombre and email gives Nombre = :v0, email
    // = :v1. Both loops walk the same sorted map, so each number meets its own value.
    int i = 0;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it, ++i)
        asignaciones << QStringLiteral("%1 = :v%2").arg(Dialecto::Identificador(db, it.key())).arg(i);
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE idEmpresa = :idEmpresa")
                            .arg(Dialecto::Identificador(db, tabla), asignaciones.join(QStringLiteral(", ")));
    // A lambda because it may run twice, each time with a fresh query.
    auto actualizar = [&] {
        TConsulta q(sql);
        int j = 0;
        for (auto it = valores.cbegin(); it != valores.cend(); ++it, ++j) q.Bind(QStringLiteral("v%1").arg(j), it.value());
        SetParamEmpresa(q);
        q.Exec();
        return q.FilasAfectadas();
    };
    if (actualizar() > 0) return;
    if (!crearSiFalta) throw EZupel(QStringLiteral("No se encontró la fila de la empresa en %1.").arg(tabla));
    // A company without its settings row gets one, so what was typed is kept.
    TConsulta alta(QStringLiteral("INSERT INTO %1 (idEmpresa) VALUES (:idEmpresa)").arg(Dialecto::Identificador(db, tabla)));
    SetParamEmpresa(alta);
    alta.Exec();
    // The inserted row holds only idEmpresa; this second pass fills in the values.
    actualizar();
}
