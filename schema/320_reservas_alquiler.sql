-- Rental reservations: who holds a property before the contract is signed,
-- the money left for it and the expenses the future contract will carry.
ALTER TABLE ReservasDeAlquiler ADD COLUMN fecha DATE;
ALTER TABLE ReservasDeAlquiler ADD COLUMN idPersona INTEGER REFERENCES Personas(idPersona);
ALTER TABLE ReservasDeAlquiler ADD COLUMN idMartillero INTEGER REFERENCES Personas(idPersona);
ALTER TABLE ReservasDeAlquiler ADD COLUMN fechaFirmaContrato DATE;
ALTER TABLE ReservasDeAlquiler ADD COLUMN montoReserva NUMERIC(19,4) DEFAULT 0;
ALTER TABLE ReservasDeAlquiler ADD COLUMN obs VARCHAR(250);
ALTER TABLE ReservasDeAlquiler ADD COLUMN incluirEnCaja SMALLINT DEFAULT 0;
ALTER TABLE ReservasDeAlquiler ADD COLUMN idRecaudadora INTEGER REFERENCES EntidadesRecaudadoras(idRecaudadora);
-- The cash-book row is not linked back; the column stays null.
ALTER TABLE ReservasDeAlquiler ADD COLUMN idEntradaSalida INTEGER;
ALTER TABLE ReservasDeAlquiler ADD COLUMN fechaAlta DATE;
ALTER TABLE ReservasDeAlquiler ADD COLUMN fechaMod DATE;
ALTER TABLE ReservasDeAlquiler ADD COLUMN idUsuario INTEGER;
ALTER TABLE ReservasDeAlquiler ADD COLUMN estado VARCHAR(1);
-- The list reads the company's rows in date order, active ones by default.
CREATE INDEX IX_ReservasDeAlquiler_Empresa ON ReservasDeAlquiler(idEmpresa, activa, fecha);

-- The expenses the contract drawn up from the reservation will carry: the
-- same shape as the contract's own expenses, so they copy over as they are.
CREATE TABLE ReservasDeAlquilerDet (
  idDetalle IDENTIDAD,
  idReserva INTEGER NOT NULL REFERENCES ReservasDeAlquiler(idReserva),
  descripcion VARCHAR(50),
  monto NUMERIC(19,4),
  fechaVto DATE,
  fechaPago DATE,
  montoPagado NUMERIC(19,4),
  cobrarEnNroPago INTEGER,
  idTipoGastoContrato INTEGER,
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  estado VARCHAR(1)
);
CREATE INDEX IX_ReservasDeAlquilerDet_Reserva ON ReservasDeAlquilerDet(idReserva);

-- The agency's cash book: money in ('E') and out ('S'). Only the columns a
-- reservation writes; the sales-and-cash windows add theirs.
CREATE TABLE ENTRADA_SALIDA (
  idEntradaSalida IDENTIDAD,
  Fecha DATE,
  Hora VARCHAR(5),
  Concepto VARCHAR(250),
  idRecaudadora INTEGER REFERENCES EntidadesRecaudadoras(idRecaudadora),
  Movimiento VARCHAR(1),
  Monto NUMERIC(19,4),
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  estado VARCHAR(1)
);
CREATE INDEX IX_ENTRADA_SALIDA_Empresa ON ENTRADA_SALIDA(idEmpresa, Fecha);

-- One row per property with the names the lists show; plain joins, no
-- function per row, so a list of thousands stays quick.
CREATE VIEW V_Inmuebles AS
SELECT I.idInmueble, I.idEmpresa, I.codigo, TI.Nombre AS TipoInmueble, L.Nombre AS Localidad,
       I.direccion AS direccionInmueble, P.Nombre AS propietario, I.idPropietario, I.idEstado
FROM Inmuebles I
LEFT JOIN TiposDeInmuebles TI ON TI.idTipo = I.idTipoInmueble
LEFT JOIN Localidades L ON L.idLocalidad = I.idLocalidad
LEFT JOIN Personas P ON P.idPersona = I.idPropietario;

-- Each agency reaches only its own rows on the shared server.
AISLAR ReservasDeAlquilerDet POR idReserva EN ReservasDeAlquiler(idReserva);
AISLAR ENTRADA_SALIDA;
