-- Sale reservations and their payment plan, sales with their instalments,
-- and the deed that completes a sale.

ALTER TABLE ReservasDeVenta ADD COLUMN fecha DATE;
ALTER TABLE ReservasDeVenta ADD COLUMN idComprador INTEGER REFERENCES Personas(idPersona);
ALTER TABLE ReservasDeVenta ADD COLUMN idMartillero INTEGER REFERENCES Personas(idPersona);
ALTER TABLE ReservasDeVenta ADD COLUMN idEscribano INTEGER REFERENCES Personas(idPersona);
-- What the property was and whose it was when reserved: the reservation
-- keeps showing them after the property changes hands.
ALTER TABLE ReservasDeVenta ADD COLUMN descripcionInternaInmueble VARCHAR(100);
ALTER TABLE ReservasDeVenta ADD COLUMN propietarioAlaFecha VARCHAR(50);
ALTER TABLE ReservasDeVenta ADD COLUMN senia NUMERIC(19,4) DEFAULT 0;
ALTER TABLE ReservasDeVenta ADD COLUMN honorariosInmo NUMERIC(19,4) DEFAULT 0;
ALTER TABLE ReservasDeVenta ADD COLUMN montoTotalVenta NUMERIC(19,4);
ALTER TABLE ReservasDeVenta ADD COLUMN porcComisionInmo NUMERIC(19,4);
ALTER TABLE ReservasDeVenta ADD COLUMN ajusteComision NUMERIC(19,4);
ALTER TABLE ReservasDeVenta ADD COLUMN idMonedaSenia INTEGER REFERENCES Monedas(idMoneda);
ALTER TABLE ReservasDeVenta ADD COLUMN idMoneda INTEGER REFERENCES Monedas(idMoneda);
ALTER TABLE ReservasDeVenta ADD COLUMN obsOperacion VARCHAR(50);
ALTER TABLE ReservasDeVenta ADD COLUMN fechaFirmaBoleto DATE;
ALTER TABLE ReservasDeVenta ADD COLUMN horaFirmaBoleto VARCHAR(5);
ALTER TABLE ReservasDeVenta ADD COLUMN lugarFirmaBoleto VARCHAR(100);
ALTER TABLE ReservasDeVenta ADD COLUMN plazoAceptacionOferta INTEGER;
ALTER TABLE ReservasDeVenta ADD COLUMN plazoEscriturizacionDesde INTEGER;
ALTER TABLE ReservasDeVenta ADD COLUMN plazoEscriturizacionHasta INTEGER;
ALTER TABLE ReservasDeVenta ADD COLUMN idVenta INTEGER REFERENCES Ventas(idVenta);
ALTER TABLE ReservasDeVenta ADD COLUMN obsReserva VARCHAR(200);
ALTER TABLE ReservasDeVenta ADD COLUMN idRecaudadora INTEGER REFERENCES EntidadesRecaudadoras(idRecaudadora);
ALTER TABLE ReservasDeVenta ADD COLUMN fechaAlta DATE;
ALTER TABLE ReservasDeVenta ADD COLUMN fechaMod DATE;
ALTER TABLE ReservasDeVenta ADD COLUMN idUsuario INTEGER;
ALTER TABLE ReservasDeVenta ADD COLUMN idEmpresa INTEGER REFERENCES Empresa(idEmpresa);
ALTER TABLE ReservasDeVenta ADD COLUMN estado VARCHAR(1);
CREATE INDEX IF NOT EXISTS IX_ReservasDeVenta_Empresa ON ReservasDeVenta(idEmpresa, fecha);
CREATE INDEX IF NOT EXISTS IX_ReservasDeVenta_Venta ON ReservasDeVenta(idVenta);
AISLAR ReservasDeVenta REFERENCIAS idComprador EN Personas(idPersona), idMartillero EN Personas(idPersona), idEscribano EN Personas(idPersona), idVenta EN Ventas(idVenta), idRecaudadora EN EntidadesRecaudadoras(idRecaudadora);

-- The payment plan offered with a reservation; it becomes the sale's
-- instalments when the sale is made from it.
CREATE TABLE FormasDePagoReservasVenta (
  idFormaDePago IDENTIDAD,
  idReserva INTEGER NOT NULL REFERENCES ReservasDeVenta(idReserva),
  descripcion VARCHAR(100),
  fechaVto DATE,
  fechaPago DATE,
  interesMoraDiario NUMERIC(19,4),
  monto NUMERIC(19,4),
  honorariosInmo NUMERIC(19,4),
  idMoneda INTEGER REFERENCES Monedas(idMoneda)
);
CREATE INDEX IX_FormasDePagoReservasVenta_Reserva ON FormasDePagoReservasVenta(idReserva);
AISLAR FormasDePagoReservasVenta POR idReserva EN ReservasDeVenta(idReserva);

ALTER TABLE Ventas ADD COLUMN idConyugueVendedor INTEGER REFERENCES Personas(idPersona);
ALTER TABLE Ventas ADD COLUMN idMartillero INTEGER REFERENCES Personas(idPersona);
ALTER TABLE Ventas ADD COLUMN idEscribano INTEGER REFERENCES Personas(idPersona);
ALTER TABLE Ventas ADD COLUMN descripcionInternaInmueble VARCHAR(100);
ALTER TABLE Ventas ADD COLUMN propietarioAlaFecha VARCHAR(50);
ALTER TABLE Ventas ADD COLUMN seniaReserva NUMERIC(19,4);
ALTER TABLE Ventas ADD COLUMN montoTotalVenta NUMERIC(19,4);
ALTER TABLE Ventas ADD COLUMN porcComisionInmo NUMERIC(19,4);
ALTER TABLE Ventas ADD COLUMN ajusteComision NUMERIC(19,4);
ALTER TABLE Ventas ADD COLUMN multaDiariaEscriturizacion NUMERIC(19,4);
ALTER TABLE Ventas ADD COLUMN idMonedaSenia INTEGER REFERENCES Monedas(idMoneda);
ALTER TABLE Ventas ADD COLUMN idMoneda INTEGER REFERENCES Monedas(idMoneda);
ALTER TABLE Ventas ADD COLUMN obsOperacion TEXT;
ALTER TABLE Ventas ADD COLUMN obsVenta TEXT;
ALTER TABLE Ventas ADD COLUMN plazoEscriturizacionDesde INTEGER;
ALTER TABLE Ventas ADD COLUMN plazoEscriturizacionHasta INTEGER;
ALTER TABLE Ventas ADD COLUMN idRecaudadora INTEGER REFERENCES EntidadesRecaudadoras(idRecaudadora);
ALTER TABLE Ventas ADD COLUMN fechaCancelacion DATE;
ALTER TABLE Ventas ADD COLUMN motivoCancelacion TEXT;
ALTER TABLE Ventas ADD COLUMN fechaAlta DATE;
ALTER TABLE Ventas ADD COLUMN fechaMod DATE;
ALTER TABLE Ventas ADD COLUMN idUsuario INTEGER;
ALTER TABLE Ventas ADD COLUMN estado VARCHAR(1);
CREATE INDEX IF NOT EXISTS IX_Ventas_Empresa ON Ventas(idEmpresa, fecha);
AISLAR Ventas REFERENCIAS idConyugueVendedor EN Personas(idPersona), idMartillero EN Personas(idPersona), idEscribano EN Personas(idPersona), idRecaudadora EN EntidadesRecaudadoras(idRecaudadora);

-- The sale's instalments. The pay-date column keeps its first spelling
-- (fechapago); names are never quoted, so fechaPago reads it everywhere.
-- Receipt numbers are not unique: the company's tenant series numbers
-- tenant, sale and unit receipts in different tables.
ALTER TABLE FormasDePagoVentas ADD COLUMN descripcion VARCHAR(100);
ALTER TABLE FormasDePagoVentas ADD COLUMN fechaVto DATE;
ALTER TABLE FormasDePagoVentas ADD COLUMN interesMoraDiario NUMERIC(19,4);
ALTER TABLE FormasDePagoVentas ADD COLUMN monto NUMERIC(19,4);
ALTER TABLE FormasDePagoVentas ADD COLUMN pagado NUMERIC(19,4) DEFAULT 0;
ALTER TABLE FormasDePagoVentas ADD COLUMN honorariosInmo NUMERIC(19,4);
ALTER TABLE FormasDePagoVentas ADD COLUMN idMoneda INTEGER REFERENCES Monedas(idMoneda);
ALTER TABLE FormasDePagoVentas ADD COLUMN depositadoEnbanco SMALLINT DEFAULT 0;
ALTER TABLE FormasDePagoVentas ADD COLUMN nroRecibo VARCHAR(50);
ALTER TABLE FormasDePagoVentas ADD COLUMN hora VARCHAR(5);
ALTER TABLE FormasDePagoVentas ADD COLUMN liquidado SMALLINT DEFAULT 0;
ALTER TABLE FormasDePagoVentas ADD COLUMN nroReciboProp VARCHAR(50);
ALTER TABLE FormasDePagoVentas ADD COLUMN fechaAlta DATE;
ALTER TABLE FormasDePagoVentas ADD COLUMN fechaMod DATE;
ALTER TABLE FormasDePagoVentas ADD COLUMN idEmpresa INTEGER REFERENCES Empresa(idEmpresa);
ALTER TABLE FormasDePagoVentas ADD COLUMN idUsuario INTEGER;
ALTER TABLE FormasDePagoVentas ADD COLUMN estado VARCHAR(1);
CREATE INDEX IF NOT EXISTS IX_FormasDePagoVentas_Pago ON FormasDePagoVentas(idEmpresa, fechapago);
CREATE INDEX IF NOT EXISTS IX_FormasDePagoVentas_Vto ON FormasDePagoVentas(idEmpresa, fechaVto);
-- The sales list sums a company's instalments sale by sale in index order.
CREATE INDEX IF NOT EXISTS IX_FormasDePagoVentas_Empresa ON FormasDePagoVentas(idEmpresa, idVenta);

-- The deed. Ventas.idEscriturizacion points back at it without a foreign
-- key (the two tables point at each other); deletes remove the deed first.
CREATE TABLE EscriturizacionesVentas (
  idEscriturizacion IDENTIDAD,
  idVenta INTEGER NOT NULL REFERENCES Ventas(idVenta),
  fecha DATE,
  multaComprador NUMERIC(19,4),
  multaVendedor NUMERIC(19,4),
  obs VARCHAR(200)
);
CREATE INDEX IX_EscriturizacionesVentas_Venta ON EscriturizacionesVentas(idVenta);
AISLAR EscriturizacionesVentas POR idVenta EN Ventas(idVenta);
