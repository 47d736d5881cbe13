/*
 * Carries settlement lines out to a spreadsheet and back in. For export, Celdas lays the
 * settlement out as a flat list of positioned cells, and Exportar writes each one according to the
 * type its QVariant holds. For import, Importar turns parsed rows into lines plus a list of
 * errors, and Reemplazar puts them into the settlement in memory. The database is only read, to
 * match external codes with ids.
 */
#include "condominiums/rules/PlanillaLiquidacion.h"
#include "condominiums/rules/ImportarUnidades.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "report/ExportarPlanilla.h"
#include "report/Reporte.h"
#include "report/XLSfile.h"
#include "session/Globales.h"

using namespace PlanillaLiquidacion;
namespace Reglas = LiquidacionConsorcioABM;

namespace {

// The type returned here decides how Exportar writes the cell: int as an integer, double as a
// number, anything else as text. Amounts therefore become doubles, not formatted strings.
QVariant Valor(const Reglas::TLinea &x, TColumna c, const QHash<int, Currency> &saldos)
{
    switch (c) {
    case Numero: return x.numero;
    case Ubicacion: return x.ubicacion;
    case Propietario: return x.propietario;
    case Coeficiente: return x.coeficiente.ToDouble();
    case Comunes: return x.comunes.ToDouble();
    case Extra: return x.extra.ToDouble();
    case Fondo: return x.fondo.ToDouble();
    case Otros: return x.otros.ToDouble();
    case Deudas: return x.deuda.ToDouble();
    case Mora: return x.mora.ToDouble();
    case Total: return x.total.ToDouble();
    // A unit missing from the hash yields a default Currency, so its cell is still written.
    case Saldo: return saldos.value(x.idUnidadFuncional).ToDouble();
    }
    return {};
}
}

QList<TCelda> PlanillaLiquidacion::Celdas(const Reglas::TLiquidacion &l, const QString &titulo, const QList<TColumnaExportada> &columnas,
                                          const QHash<int, Currency> &saldos)
{
    // Row 4 stays empty. The column titles must stay on row 5, because Exportar recognises them by
    // that number.
    QList<TCelda> r{{1, 1, QVariant(titulo)},
                    {1, 2, QVariant(QStringLiteral("Consorcio: ") + l.nombreConsorcio)},
                    {1, 3, QVariant(QStringLiteral("Periodo: ") + Reglas::TextoPeriodo(l.p.mes, l.p.anio))}};
    for (int c = 0; c < columnas.size(); ++c) r.append({c + 1, 5, QVariant(columnas[c].titulo)});
    // The due date takes the column after the chosen ones: with 12 columns it goes in column 13.
    r.append({int(columnas.size()) + 1, 5, QVariant(QStringLiteral("Fecha Vto"))});
    for (int i = 0; i < l.lineas.size(); ++i) {
        const int fila = 6 + i;
        for (int c = 0; c < columnas.size(); ++c) {
            const QVariant v = Valor(l.lineas[i], columnas[c].columna, saldos);
            // Empty text leaves no cell at all, while a zero amount still gets one.
            if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty())) continue;
            r.append({c + 1, fila, v});
        }
        // The date belongs to the settlement, so every line repeats the same one.
        r.append({int(columnas.size()) + 1, fila, QVariant(FechaCortaImp(l.p.primerVto))});
    }
    return r;
}

QString PlanillaLiquidacion::NombrePropuesto(const Reglas::TLiquidacion &l)
{
    // The extension is added after the cleaning, which therefore works on the name and period
    // alone.
    return NombreDeArchivoLimpio(l.nombreConsorcio + u'_' + Reglas::TextoPeriodo(l.p.mes, l.p.anio)) + QStringLiteral(".xls");
}

void PlanillaLiquidacion::Exportar(const QList<TCelda> &celdas, const QString &archivo)
{
    TXLSfile xls;
    xls.FileName = ExportarPlanilla::NombreConExtension(archivo);
    for (const TCelda &c : celdas) {
        const int tipo = c.valor.typeId();
        if (tipo == QMetaType::Int) {
            const int n = c.valor.toInt();
            // Integers the format holds as such; a negative one as a number.
            if (n >= 0 && n <= 65535) xls.AgregarCeldaEntero(c.columna, c.fila, quint16(n));
            else xls.AgregarCeldaNumero(c.columna, c.fila, n);
        } else if (tipo == QMetaType::Double) {
            xls.AgregarCeldaNumero(c.columna, c.fila, c.valor.toDouble());
        } else {
            // Only text on row 5 gets the title attributes; data starts on row 6, so no line is
            // styled as a title.
            xls.AgregarCeldaTexto(c.columna, c.fila, c.valor.toString(), c.fila == 5 ? TXLSfile::AtributosTitulo : 0);
        }
    }
    xls.GuardarArchivo();
}

// A unit or owner that is not found adds an error but keeps its line, whereas an unreadable total
// throws and abandons the whole import. The caller must look at errores before using the lines.
TImportacion PlanillaLiquidacion::Importar(const TPlanilla &planilla, const QString &nombreArchivo, int idConsorcio)
{
    TImportacion r;
    // MIN returns one row even without a match, holding null, which is why the value is tested as
    // well as Next. When several units share a code, the lowest id wins.
    TConsulta unidad(QStringLiteral("SELECT MIN(idUnidadFuncional) FROM CO_UnidadFuncional WHERE idConsorcio = :c AND codExterno = :x"));
    TConsulta persona(QStringLiteral("SELECT MIN(idPersona) FROM Personas WHERE idEmpresa = :e AND codExterno = :x"));
    for (const TFilaPlanilla &f : planilla.filas) {
        if (f.numero < PrimeraFila) continue;
        // Stopping here relies on the rows coming in ascending order.
        if (f.numero > UltimaFila) break;
        Reglas::TLinea x;
        x.numero = f.numero - 3;
        x.ubicacion = ImportarUnidades::Ubicacion(f);
        x.propietario = f.Celda(6).texto.trimmed().left(50);
        const QString total = f.Celda(8).texto.trimmed();
        // An empty total is accepted and leaves x.total at its initial value; only text that
        // cannot be read as an amount throws.
        if (!total.isEmpty() && !LeerImporte(total, x.total))
            throw EZupel(LectorPlanilla::MensajeError(nombreArchivo, QStringLiteral("el total de la fila %1 no es un número: «%2»").arg(f.numero).arg(total)));
        const QString codUnidad = f.Celda(1).texto.trimmed();
        const QString codPropietario = f.Celda(2).texto.trimmed();
        if (!codUnidad.isEmpty()) {
            unidad.Bind(QStringLiteral("c"), idConsorcio).Bind(QStringLiteral("x"), codUnidad).Exec();
            if (unidad.Next() && !unidad.Valor(0).isNull()) x.idUnidadFuncional = unidad.Valor(0).toInt();
        }
        // This catches both an empty code, for which no query ran, and a code without a match.
        if (x.idUnidadFuncional <= 0)
            r.errores << QStringLiteral("Error: no se encontró la unidad funcional:") + x.ubicacion;
        if (!codPropietario.isEmpty()) {
            persona.Bind(QStringLiteral("e"), Sesion::UsuarioActual.idEmpresa).Bind(QStringLiteral("x"), codPropietario).Exec();
            if (persona.Next() && !persona.Valor(0).isNull()) x.idPropietario = persona.Valor(0).toInt();
        }
        if (x.idPropietario <= 0)
            r.errores << QStringLiteral("Error: no se encontró al propietario cod Externo:") + codPropietario;
        r.lineas << x;
    }
    return r;
}

void PlanillaLiquidacion::Reemplazar(Reglas::TLiquidacion &l, const TImportacion &i)
{
    // Only the lines and the credits change; the period and due dates of l stay as they were. The
    // lines are taken even if i.errores has entries.
    l.lineas = i.lineas;
    l.retiros.clear();
}

QString PlanillaLiquidacion::Pregunta()
{
    return QStringLiteral("Al cargar la liquidación desde un Excel se borrarán todos los datos generados ¿ desea continuar ?");
}
