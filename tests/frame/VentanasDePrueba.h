/*
 * These helpers build the test tables and fill them, and the two windows below show them through
 * the base ABM classes. CrearTablas has to run first, because Agregar, Contar and the SQL of both
 * windows name its tables. Each window hands its queries, search fields and bindings to its base
 * class in AConfigurarABMExecute. Public members that a test changes beforehand are read there.
 */
#pragma once
// A small list window and a small code table over real tables, for the
// window tests: PruebaLista (with a child table whose rows block a delete)
// and PruebaCodigos.
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "widgets/FormBaseABMSimpleMaxId.h"
#include "widgets/ZupelControles.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace Prueba {
// The text goes through TraducirDDL for the driver of the open connection before it is split, so
// callers may write the neutral type IDENTIDAD. A failing statement ends the whole run through
// qFatal, since no window test means anything without its tables.
inline void Ejecutar(const QString &sql)
{
    QSqlDatabase db = TDM::Conexion();
    for (const QString &s : Dialecto::SepararSentencias(Dialecto::TraducirDDL(sql, Dialecto::DriverDe(db)))) {
        QSqlQuery q(db); // DDL is not prepared: PostgreSQL refuses to
        if (!q.exec(s)) qFatal("%s: %s", qPrintable(s), qPrintable(q.lastError().text()));
    }
}

inline void CrearTablas()
{
    // Neither foreign key names an ON DELETE action, so the engine refuses to delete a parent row
    // still in use. PruebaUsoCodigo needs both columns in its reference because the same codigo
    // may exist in two companies: (1, 5) and (2, 5) are different rows.
    Ejecutar(QStringLiteral(
        "CREATE TABLE PruebaLista (id IDENTIDAD, codigo INTEGER, nombre VARCHAR(100), importe NUMERIC(19,4),"
        " fecha DATE, activo SMALLINT, idEmpresa INTEGER);\n"
        "CREATE TABLE PruebaHija (idHija IDENTIDAD, idPrueba INTEGER REFERENCES PruebaLista(id));\n"
        "CREATE TABLE PruebaCodigos (codigo INTEGER NOT NULL, nombre VARCHAR(50), abreviatura VARCHAR(10),"
        " fechaAlta DATE, fechaMod DATE, idEmpresa INTEGER NOT NULL, idUsuario INTEGER, estado VARCHAR(1),"
        " PRIMARY KEY (idEmpresa, codigo));\n"
        "CREATE TABLE PruebaUsoCodigo (id IDENTIDAD, idEmpresa INTEGER, codigo INTEGER,"
        " FOREIGN KEY (idEmpresa, codigo) REFERENCES PruebaCodigos(idEmpresa, codigo));\n"));
}

// Inserts rows (codigo, nombre, importe, fecha) of company `empresa`; returns the last id.
inline qint64 Agregar(int codigo, const QString &nombre, const QVariant &importe = QVariant(), const QVariant &fecha = QVariant(),
                      int empresa = 1)
{
    TConsulta q(QStringLiteral("INSERT INTO PruebaLista (codigo, nombre, importe, fecha, activo, idEmpresa) "
                               "VALUES (:c, :n, :i, :f, 1, :e) RETURNING id"));
    q.Bind(QStringLiteral("c"), codigo).Bind(QStringLiteral("n"), nombre).Bind(QStringLiteral("i"), importe);
    q.Bind(QStringLiteral("f"), fecha).Bind(QStringLiteral("e"), empresa);
    return q.InsertarDevolviendo();
}

inline int Contar(const QString &tabla)
{
    // A table name cannot be a bound parameter, so it is joined into the text; pass literal names.
    return TConsulta(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).Escalar().toInt();
}
}

class TFPruebaABM : public TFFormBaseABM {
    Q_OBJECT
public:
    using TFFormBaseABM::TFFormBaseABM;
    // This flag and sql are copied into the base class when AConfigurarABMExecute runs; changing
    // them later has no effect by itself.
    bool controlarPermisos = true;
    int agregados = 0, modificados = 0, impresos = 0;
    QString sql = QStringLiteral("SELECT id, codigo, nombre, importe, fecha FROM PruebaLista P "
                                 "WHERE P.idEmpresa = :idEmpresa AND __FILTRO_DE_BUSQUEDA__ ORDER BY codigo");

    void AAgregarExecute() override { ++agregados; }
    void AModificarExecute() override { ++modificados; }
    void AImprimirExecute() override { ++impresos; }

protected:
    void AConfigurarABMExecute() override
    {
        setWindowTitle(QStringLiteral("Listado de pruebas"));
        TituloListado = QStringLiteral("Listado de Pruebas");
        QTabla->Plantilla().SetSQL(sql);
        DBSG->SetColumnas({{QStringLiteral("codigo"), QStringLiteral("Código"), 60, TTipoColumna::Entero},
                           {QStringLiteral("nombre"), QStringLiteral("Nombre"), 200},
                           {QStringLiteral("importe"), QStringLiteral("Importe"), 90, TTipoColumna::Importe},
                           {QStringLiteral("fecha"), QStringLiteral("Fecha"), 90, TTipoColumna::Fecha}});
        // Both lists go in step: position 0 pairs P.nombre with "Nombre", position 1 pairs
        // P.codigo with "Código". The prefix is the alias given in sql, so a replacement query
        // must keep the alias P.
        CamposBusqueda = {QStringLiteral("P.nombre"), QStringLiteral("P.codigo")};
        DescripcionesBusqueda = {QStringLiteral("Nombre"), QStringLiteral("Código")};
        CampoBusqueda = CamposBusqueda.first();
        ControlarPermisos = controlarPermisos;
        SQLEliminarGenerico = QStringLiteral("DELETE FROM PruebaLista WHERE id = :id");
    }
};

class TFPruebaCodigos : public TFFormBaseABMSimpleMaxId {
    Q_OBJECT
public:
    // The editors are made here because AConfigurarABMExecute calls SetCampo on them. Their parent
    // is panelClient, which deletes them with itself.
    explicit TFPruebaCodigos(QWidget *parent = nullptr) : TFFormBaseABMSimpleMaxId(parent)
    {
        DBENombre = new TDBZupelEdit(panelClient);
        DBENombre->SetPermiteNulo(false);
        CamposPanel->addRow(QStringLiteral("Nombre:"), DBENombre);
        DBEAbreviatura = new TDBZupelEdit(panelClient);
        CamposPanel->addRow(QStringLiteral("Abreviatura:"), DBEAbreviatura);
    }
    TDBZupelEdit *DBENombre, *DBEAbreviatura;
    QVariant obligatorios = QStringList{QStringLiteral("codigo"), QStringLiteral("nombre")};

protected:
    void AConfigurarABMExecute() override
    {
        NombreEntidad = QStringLiteral("Prueba");
        TituloListado = QStringLiteral("Listado de Códigos");
        QTabla->Plantilla().SetSQL(QStringLiteral("SELECT codigo, nombre, abreviatura, idEmpresa FROM PruebaCodigos\n"
                                                  "WHERE idEmpresa = :idEmpresa AND __FILTRO_DE_BUSQUEDA__ ORDER BY codigo"));
        dbeCodigo->SetCampo(RegistroEdicion, QStringLiteral("codigo"));
        DBENombre->SetCampo(RegistroEdicion, QStringLiteral("nombre"));
        DBEAbreviatura->SetCampo(RegistroEdicion, QStringLiteral("abreviatura"));
        CamposObligatorios = obligatorios;
        uTabla.insertar = QStringLiteral(
            "INSERT INTO PruebaCodigos (codigo, nombre, abreviatura, fechaAlta, idEmpresa, idUsuario, estado) "
            "VALUES (:codigo, :nombre, :abreviatura, :fechaAlta, :idEmpresa, :idUsuario, :estado)");
        // The row is found by :OLD_codigo and codigo is not in the SET list, so this statement
        // leaves a row's code as it was.
        uTabla.modificar = QStringLiteral(
            "UPDATE PruebaCodigos SET nombre = :nombre, abreviatura = :abreviatura, fechaMod = :fechaMod, "
            "idUsuario = :idUsuario, estado = :estado WHERE codigo = :OLD_codigo AND idEmpresa = :idEmpresa");
        uTabla.eliminar = QStringLiteral("DELETE FROM PruebaCodigos WHERE codigo = :OLD_codigo AND idEmpresa = :OLD_idEmpresa");
    }
};
