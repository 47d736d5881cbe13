-- Contract expense types (shared by every company). Their ids carry meaning:
-- 1 an ordinary expense (the default), 6 the credit of a reservation
-- already paid, 7 the deposit, which stays out of the expense totals.
CREATE TABLE TiposDeGastoContrato (
  idTipoGasto INTEGER PRIMARY KEY,
  descripcion VARCHAR(50) NOT NULL
);
INSERT INTO TiposDeGastoContrato (idTipoGasto, descripcion) VALUES
 (1, 'Gasto'), (6, 'Reserva'), (7, 'Depósito');

-- Expenses of a contract, charged with the payment cobrarEnNroPago (0: charged
-- outside the monthly payments). A tenant payment fills fechaPago,
-- montoPagado and idPagoCobrado and clears them when it is deleted.
CREATE TABLE GastosNuevoAlquiler (
  idGasto IDENTIDAD,
  idAlquiler INTEGER NOT NULL REFERENCES Alquileres(idAlquiler),
  idTipoGastoContrato INTEGER REFERENCES TiposDeGastoContrato(idTipoGasto),
  descripcion VARCHAR(50),
  monto NUMERIC(19,4),
  fechaVto DATE,
  fechaPago DATE,
  montoPagado NUMERIC(19,4),
  cobrarEnNroPago INTEGER,
  idPagoCobrado INTEGER,
  retieneInmobiliaria SMALLINT DEFAULT 0,
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  estado VARCHAR(1)
);
CREATE INDEX IX_GastosNuevoAlquiler_NroPago ON GastosNuevoAlquiler(idAlquiler, cobrarEnNroPago);

-- Rent steps: a fixed amount added to the base rent from contract month
-- nroMesDesde to nroMesHasta (both included); their cap replaces the
-- contract's in those months. The contract reads them by idAjuste, so when two
-- overlap the older one decides.
CREATE TABLE AjustesDeAlquiler (
  idAjuste IDENTIDAD,
  idAlquiler INTEGER NOT NULL REFERENCES Alquileres(idAlquiler),
  nroMesDesde INTEGER,
  nroMesHasta INTEGER,
  monto NUMERIC(19,4),
  topeFacturable NUMERIC(19,4),
  totalAlq NUMERIC(19,4)
);
CREATE INDEX IX_AjustesDeAlquiler_Alquiler ON AjustesDeAlquiler(idAlquiler, idAjuste);

-- Each agency reaches only its own rows on the shared server.
AISLAR GastosNuevoAlquiler;
AISLAR AjustesDeAlquiler POR idAlquiler EN Alquileres(idAlquiler);
