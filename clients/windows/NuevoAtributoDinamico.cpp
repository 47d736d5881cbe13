/*
 * Asks for a type and a description and inserts them as a new attribute, keeping the new id for
 * the caller. It also holds AbrirLista, the helper that loads a whole query into a list model.
 */
#include "clients/windows/NuevoAtributoDinamico.h"
#include "base/Error.h"
#include "db/DM.h"
#include "widgets/LargoTexto.h"
#include "widgets/ZupelControles.h"
#include "clients/rules/NuevoAtributoDinamico.h"
#include <QFormLayout>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>

namespace Reglas = NuevoAtributoDinamico;

void AbrirLista(QSqlQueryModel *modelo, const QString &sql)
{
    QSqlQuery q(TDM::Conexion());
    if (!q.exec(sql)) throw EZupel(QStringLiteral("Error de base de datos: %1").arg(q.lastError().text()));
    // Reached after the query has succeeded, so an error leaves the model untouched. The model may
    // load large results in batches, and the loop below fetches the rest so that the list is
    // complete.
    modelo->setQuery(std::move(q));
    while (modelo->canFetchMore()) modelo->fetchMore();
}

TFNuevoAtributoDinamico::TFNuevoAtributoDinamico(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Nuevo Atributo"));
    auto *f = new QFormLayout(Cuerpo());
    DBLTipo = new TDBZupelLookupComboBox(Cuerpo());
    DBLTipo->SetPermiteNulo(false);
    f->addRow(QStringLiteral("Tipo:"), DBLTipo);
    MEDescripcion = new TZupelEdit(Cuerpo());
    MEDescripcion->SetPermiteNulo(false);
    LimitarTexto(MEDescripcion, QStringLiteral("AtributosDinamicos"), QStringLiteral("descAtributo"));
    f->addRow(QStringLiteral("Descripción :"), MEDescripcion);
    m_tipos = new QSqlQueryModel(this);
    // A failed load is reported and the dialog still opens, with an empty list of types.
    try {
        AbrirLista(m_tipos, Reglas::SQLTipos());
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
    }
    DBLTipo->SetLista(m_tipos, 0, 1);
    DBLTipo->SetValor(1);
    resize(380, 140);
}

void TFNuevoAtributoDinamico::AAceptarExecute()
{
    // A description of nothing but spaces counts as empty.
    if (MEDescripcion->text().trimmed().isEmpty()) {
        MensajeInformacion(Reglas::MensajeSinDescripcion);
        return;
    }
    if (DBLTipo->Valor().isNull()) {
        MensajeInformacion(QStringLiteral("¡Debe completar obligatoriamente los campos pintados de color ROJO!"));
        return;
    }
    int id = 0;
    const bool guardado = GuardarEnTransaccion([&] { id = Reglas::Insertar(MEDescripcion->text(), DBLTipo->Valor().toInt()); });
    if (!guardado) return;
    // Set once the transaction has succeeded; after a failure the dialog stays open and
    // GetIdAtributoDinamico still gives 0.
    m_id = id;
    accept();
}
