#pragma once
// A listing of what a grid shows: its visible, titled columns in their
// on-screen order and widths, over the grid's model.
#include "base/CapaVentanas.h"
#include "report/BaseImp.h"
#include "report/BaseImpInformes.h"
#include <memory>

class QTableView;

QList<TColumnaImp> ColumnasDeVista(const QTableView *vista);
std::unique_ptr<TQBaseImp> ListadoDeVista(const QTableView *vista, const QString &titulo, const QList<int> &columnasASumar = {});
std::unique_ptr<TQBaseImpInformes> InformeDeVista(const QTableView *vista, const QString &titulo, const QDate &desde,
                                                  const QDate &hasta, const QList<int> &columnasASumar = {});
