/*
 * Provides the common part of the add-location dialogs, driven by the table, column and label
 * names in TDatos. Inicializar starts the new row, and accepting checks the name and calls the
 * subclass's Guardar in a transaction.
 */
#include "windows/NuevaUbicacion.h"
#include "session/Ubicaciones.h"
#include "db/Dialecto.h"
#include "db/DM.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/FuncionesBD.h"
#include "widgets/ZupelControles.h"
#include <QFormLayout>
#include <QSqlQuery>
#include <QStandardItemModel>

TFNuevaUbicacion::TFNuevaUbicacion(const TDatos &datos, QWidget *parent) : TFDialogoBaseMDI(parent), m_datos(datos)
{
    SetTitulo(datos.titulo);
    Fila = new TRegistro(this);
    Fila->SetTabla(datos.tabla);
    m_padre = new QStandardItemModel(0, 2, this);
    auto *f = new QFormLayout(Cuerpo());
    DBMLPadre = new TDBZupelLookupComboBox(Cuerpo());
    DBMLPadre->SetLista(m_padre, 0, 1);
    DBMLPadre->setEnabled(false);
    f->addRow(datos.etiquetaPadre, DBMLPadre);
    DBENombre = new TDBZupelEdit(Cuerpo());
    DBENombre->SetCampo(Fila, datos.campoNombre);
    f->addRow(datos.etiquetaNombre, DBENombre);
    resize(380, 150);
}

void TFNuevaUbicacion::Inicializar(QChar modo, int idPadre, int id)
{
    Q_UNUSED(id);
    if (modo != u'A') return;
    Fila->Insertar(Ubicaciones::CamposDe(m_datos.tabla));
    Fila->SetValor(m_datos.campoPadre, idPadre);
    // The parent, shown only.
    const QString nombre = Ubicaciones::NombreDe(m_datos.tablaPadre, m_datos.campoPadre, idPadre);
    // The list holds just this parent, and it must be there before SetValor can pick it.
    m_padre->appendRow({new QStandardItem(QString::number(idPadre)), new QStandardItem(nombre)});
    DBMLPadre->SetValor(idPadre);
}

void TFNuevaUbicacion::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    // Without a row in insertion, as after a mode other than 'A', accepting stops here.
    if (!Fila->EnEdicion()) return;
    if (ComoTexto(Fila->Valor(m_datos.campoNombre)).trimmed().isEmpty()) {
        MensajeInformacion(m_datos.mensajeSinNombre);
        return;
    }
    int id = -1;
    // A failed save keeps the dialog open and IdNuevo unchanged.
    if (!GuardarEnTransaccion([&] { id = Guardar(*Fila); })) return;
    IdNuevo = id;
    // Guardar has already written the row, so only the edit state is dropped.
    Fila->Cancelar();
    accept();
}
