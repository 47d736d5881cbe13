/*
 * Shows the property's events in a read-only grid, or a label in its place when qEventos has no
 * rows; Mostrar makes that choice, so qEventos must be filled before it is called.
 */
#include "clients/windows/PaginaInmuebleEventos.h"
#include "clients/rules/MDInmuebles.h"
#include "db/FilasEnCache.h"
#include <QGroupBox>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

TPaginaInmuebleEventos::TPaginaInmuebleEventos(TDM_Inmuebles *dm, QWidget *parent) : TPaginaInmueble(dm, parent)
{
    auto *v = new QVBoxLayout(this);
    auto *g = new QGroupBox(QStringLiteral("Eventos relacionados al inmueble:"), this);
    auto *gv = new QVBoxLayout(g);
    DBGEventos = Grilla(m_dm->qEventos, g);
    LSinEventos = new QLabel(QStringLiteral("Sin eventos registrados"), g);
    gv->addWidget(DBGEventos, 1);
    gv->addWidget(LSinEventos);
    v->addWidget(g);
}

void TPaginaInmuebleEventos::Mostrar(QChar modo, bool limitada)
{
    TPaginaInmueble::Mostrar(modo, limitada);
    // A new property leaves before the count, with grid and label as the constructor made them.
    if (modo == u'A') return;
    const bool hayEventos = m_dm->qEventos->Filas() > 0;
    DBGEventos->setVisible(hayEventos);
    LSinEventos->setVisible(!hayEventos);
}
