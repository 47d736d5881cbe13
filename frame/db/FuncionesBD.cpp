#include "db/FuncionesBD.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"

QString MesEnLetrasSQL(const QString &columna)
{
    QString r = QStringLiteral("CASE ") + columna;
    for (int m = 1; m <= 12; ++m) r += QStringLiteral(" WHEN %1 THEN '%2'").arg(m).arg(MesEnLetras(m));
    return r + QStringLiteral(" ELSE '' END");
}

QString IdentificadorSQL(const QString &nombre)
{
    return Dialecto::Identificador(TDM::Conexion(), nombre);
}

namespace {
int MaxId(const QString &campo, const QString &tabla, const QString &filtro, const QVariant &valor)
{
    QString sql = QStringLiteral("SELECT COALESCE(MAX(%1), 0) AS MaxId FROM %2").arg(IdentificadorSQL(campo), IdentificadorSQL(tabla));
    if (!filtro.isEmpty()) sql += QStringLiteral(" WHERE %1 = :valor").arg(IdentificadorSQL(filtro));
    TConsulta q(sql);
    if (!filtro.isEmpty()) q.Bind(QStringLiteral("valor"), valor);
    return q.Escalar().toInt();
}
}

int GetMaxId(const QString &campo, const QString &tabla) { return MaxId(campo, tabla, {}, {}); }
int GetMaxIdDonde(const QString &campo, const QString &tabla, const QString &columna, const QVariant &valor)
{
    return MaxId(campo, tabla, columna, valor);
}

QString GetNombreMoneda(int idMoneda)
{
    if (idMoneda == 1) return QStringLiteral("Pesos");
    if (idMoneda == 2) return QStringLiteral("Dólares");
    return ComoTexto(TConsulta(QStringLiteral("SELECT Nombre FROM Monedas WHERE idMoneda = :id")).Bind(QStringLiteral("id"), idMoneda).Escalar());
}

QString GetNombreLocalidad(int idLocalidad)
{
    return ComoTexto(TConsulta(QStringLiteral("SELECT Nombre FROM Localidades WHERE idLocalidad = :id")).Bind(QStringLiteral("id"), idLocalidad).Escalar());
}

QString GetNombreProvincia(int id)
{
    static const char16_t *nombres[] = {
        u"Buenos Aires", u"Buenos Aires-GBA", u"Capital Federal", u"Catamarca", u"Chaco", u"Chubut", u"Córdoba",
        u"Corrientes", u"Entre Ríos", u"Formosa", u"Jujuy", u"La Pampa", u"La Rioja", u"Mendoza", u"Misiones",
        u"Neuquén", u"Río Negro", u"Salta", u"San Juan", u"San Luis", u"Santa Cruz", u"Santa Fe",
        u"Santiago del Estero", u"Tierra del Fuego", u"Tucumán"};
    if (id >= 1 && id <= 25) return QString::fromUtf16(nombres[id - 1]);
    return ComoTexto(TConsulta(QStringLiteral("SELECT Nombre FROM Provincias WHERE idProvincia = :id")).Bind(QStringLiteral("id"), id).Escalar());
}

QString GetDescripcionCondicionIva(const QString &codigo)
{
    static const QList<QPair<QString, QString>> fijas = {
        {QStringLiteral("CF"), QStringLiteral("Consumidor Final")}, {QStringLiteral("EX"), QStringLiteral("Excento")},
        {QStringLiteral("NC"), QStringLiteral("No Categorizado")}, {QStringLiteral("RI"), QStringLiteral("IVA Responsable Inscripto")},
        {QStringLiteral("RM"), QStringLiteral("Responsable Monotributo")}};
    for (const auto &f : fijas)
        if (f.first == codigo) return f.second;
    return ComoTexto(TConsulta(QStringLiteral("SELECT Descripcion FROM CondicionesIva WHERE idCondIva = :c")).Bind(QStringLiteral("c"), codigo).Escalar());
}

bool UsaFacturacionElectronica(const QString &codigo)
{
    const QVariant v = TConsulta(QStringLiteral("SELECT FacturacionElectronica FROM CondicionesIva WHERE idCondIva = :c"))
                           .Bind(QStringLiteral("c"), codigo).Escalar();
    if (!v.isValid() || v.isNull())
        throw EZupel(QStringLiteral("La condición de IVA «%1» no indica si usa facturación electrónica.").arg(codigo));
    return ComoBool(v);
}

bool ExisteEnteFiscal(int idEmpresa)
{
    return TConsulta(QStringLiteral("SELECT COUNT(*) FROM EntidadesRecaudadoras WHERE idEmpresa = :e AND enteFiscal = 1"))
               .Bind(QStringLiteral("e"), idEmpresa).Escalar().toInt() > 0;
}
