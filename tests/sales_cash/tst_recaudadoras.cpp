// The lists of the company's collecting entities that the cash book, the
// fixed expenses, the budgets, the owner settlements and payments and the
// contract filter offer: which entities each one shows (all, the tax ones,
// those that add to the cash's entries), the fixed rows heading it and the
// order. The names differ in case, so a list ordered as stored ("Zeta"
// before "alfa") and one ordered without regard to case tell apart.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "../contracts/FixturaCaja.h"
#include "contracts/rules/FiltrosAlquileres.h"
#include "db/Consulta.h"
#include "owners/rules/MDLiquidacionPropABM.h"
#include "owners/rules/MDPagoAPropietario.h"
#include "sales_cash/rules/Caja.h"
#include "sales_cash/rules/PresupuestoABM.h"
#include "session/Catalogos.h"
#include "session/Globales.h"
#include <QTest>
#include <memory>

namespace {
// One "id name" per row, so a list is compared whole.
template <typename Lista, typename Id, typename Nombre> QStringList Filas(const Lista &lista, Id id, Nombre nombre)
{
    QStringList r;
    for (const auto &f : lista) r << QString::number(id(f)) + u' ' + nombre(f);
    return r;
}

QStringList Filas(const TOpciones &o)
{
    return Filas(o, [](const TOpcion &f) { return f.id.toInt(); }, [](const TOpcion &f) { return f.texto; });
}

}

class TstRecaudadoras : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;
    QMap<QString, int> m_id;

    // "id name" of the entities named, in that order.
    QStringList Esperadas(const QStringList &nombres) const
    {
        QStringList r;
        for (const QString &n : nombres) r << (m_id.contains(n) ? QString::number(m_id[n]) + u' ' + n : n);
        return r;
    }

    void Entidad(const QString &nombre, int fiscal, int sumaComoEntrada)
    {
        m_id[nombre] = FixturaCaja::Entidad(nombre);
        EjecutarSQL(QStringLiteral("UPDATE EntidadesRecaudadoras SET enteFiscal = :f, sumaComoEntrada = :s WHERE idRecaudadora = :id"),
                    {{QStringLiteral("f"), fiscal}, {QStringLiteral("s"), sumaComoEntrada}, {QStringLiteral("id"), m_id[nombre]}});
    }

private slots:
    void init()
    {
        m_base = std::make_unique<TBaseDePrueba>();
        Entidad(QStringLiteral("beta"), 1, 1);
        Entidad(QStringLiteral("Zeta"), 1, 1);
        Entidad(QStringLiteral("alfa"), 0, 1);
        Entidad(QStringLiteral("Gamma"), 0, 0);
    }
    void cleanup() { m_base.reset(); }

    void listas_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QStringList>("esperadas");
        const QStringList todas{QStringLiteral("Gamma"), QStringLiteral("Zeta"), QStringLiteral("alfa"), QStringLiteral("beta")};
        QTest::newRow("caja") << "caja" << QStringList{QStringLiteral("-1 -- Generalizado --")} + todas;
        QTest::newRow("presupuestos: las que suman entradas") << "presupuestos"
                                                              << QStringList{QStringLiteral("Zeta"), QStringLiteral("alfa"), QStringLiteral("beta")};
        QTest::newRow("liquidación: fiscales") << "liquidacion" << QStringList{QStringLiteral("-1 Sin definir "), QStringLiteral("Zeta"), QStringLiteral("beta")};
        QTest::newRow("pago al propietario") << "pago" << todas;
        QTest::newRow("filtro de contratos: fiscales")
            << "filtro" << QStringList{QStringLiteral("-1   -- TODAS --"), QStringLiteral("-2   -- INMOBILIARIA --"), QStringLiteral("Zeta"), QStringLiteral("beta")};
        QTest::newRow("catálogo: todas (gastos fijos, caja)") << "catalogo" << todas;
        QTest::newRow("catálogo: fiscales, sin mayúsculas") << "catalogo fiscales" << QStringList{QStringLiteral("beta"), QStringLiteral("Zeta")};
    }
    void listas()
    {
        QFETCH(QString, lista);
        QFETCH(QStringList, esperadas);
        QCOMPARE(Lista(lista), Esperadas(esperadas));
    }

private:
    QStringList Lista(const QString &lista) const
    {
        if (lista == u"caja")
            return Filas(Caja::Recaudadoras(), [](const auto &p) { return p.first; }, [](const auto &p) { return p.second; });
        if (lista == u"presupuestos") return Filas(PresupuestoABM::Recaudadoras());
        if (lista == u"liquidacion")
            return Filas(TFDMLiquidacionPropABM().Recaudadoras(), [](const auto &r) { return r.id; }, [](const auto &r) { return r.nombre; });
        if (lista == u"pago")
            return Filas(TDMPagoAPropietario().Recaudadoras(), [](const auto &r) { return r.id; }, [](const auto &r) { return r.nombre; });
        if (lista == u"filtro")
            return Filas(FiltrosAlquileres::Recaudadoras(UsuarioActual.idEmpresa), [](const auto &r) { return r.id; },
                         [](const auto &r) { return r.nombre; });
        if (lista == u"catalogo") return Filas(Catalogos::Recaudadoras(Catalogos::TRecaudadoras::Todas));
        return Filas(Catalogos::Recaudadoras(true));
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstRecaudadoras)
#include "tst_recaudadoras.moc"
