-- Tenant collections. A condominium numbers its unit payments' receipts with
-- a series of its own.
ALTER TABLE CO_Consorcios ADD COLUMN NroSucursal INTEGER;
ALTER TABLE CO_Consorcios ADD COLUMN NroRecibo INTEGER;

-- Tenant payment headers: the columns the payment engine writes. Money is
-- NUMERIC(19,4); a payment of one instalment leaves the "Hasta" columns null.
ALTER TABLE PagosAlquilerEnc ADD COLUMN hora VARCHAR(5);
ALTER TABLE PagosAlquilerEnc ADD COLUMN NroMesPagadoHasta INTEGER;
ALTER TABLE PagosAlquilerEnc ADD COLUMN AnioPagadoHasta INTEGER;
ALTER TABLE PagosAlquilerEnc ADD COLUMN montoAlquiler NUMERIC(19,4);
ALTER TABLE PagosAlquilerEnc ADD COLUMN montoAlquilerConDesctos NUMERIC(19,4);
ALTER TABLE PagosAlquilerEnc ADD COLUMN montoAlquilerCobrado NUMERIC(19,4);
ALTER TABLE PagosAlquilerEnc ADD COLUMN montoMora NUMERIC(19,4);
ALTER TABLE PagosAlquilerEnc ADD COLUMN aCuenta NUMERIC(19,4);
ALTER TABLE PagosAlquilerEnc ADD COLUMN porcComisionInmo NUMERIC(19,4);
ALTER TABLE PagosAlquilerEnc ADD COLUMN ajusteComision NUMERIC(19,4);
ALTER TABLE PagosAlquilerEnc ADD COLUMN porcComisionFacturable NUMERIC(19,4);
ALTER TABLE PagosAlquilerEnc ADD COLUMN topeFacturable NUMERIC(19,4);
ALTER TABLE PagosAlquilerEnc ADD COLUMN obs VARCHAR(255);
ALTER TABLE PagosAlquilerEnc ADD COLUMN depositadoEnBanco SMALLINT DEFAULT 0;
CREATE INDEX IX_PagosAlquilerEnc_Mes ON PagosAlquilerEnc(idAlquiler, AnioPagado, NroMesPagado);
CREATE INDEX IX_PagosAlquilerEnc_PagoProp ON PagosAlquilerEnc(idPagoApropietario);

-- Advances: money the tenant handed in before the month it pays; the payment
-- of that month takes it as a negative line.
CREATE TABLE AdelantosAlquiler (
  idAdelanto IDENTIDAD,
  fecha DATE,
  idAlquiler INTEGER NOT NULL REFERENCES Alquileres(idAlquiler),
  descripcion VARCHAR(50),
  monto NUMERIC(19,4),
  mes INTEGER,
  anio INTEGER,
  idPagoAplicado INTEGER REFERENCES PagosAlquilerEnc(idPago),
  idMovimientoES INTEGER,
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  estado VARCHAR(1)
);
CREATE INDEX IX_AdelantosAlquiler_Mes ON AdelantosAlquiler(idAlquiler, anio, mes);
CREATE INDEX IX_AdelantosAlquiler_Pago ON AdelantosAlquiler(idPagoAplicado);

-- Scheduled tenant concepts: what a payment line copies from them, and the
-- collecting entity whose cash takes the concept.
ALTER TABLE ConceptosProgramadosInquilinos ADD COLUMN descripcion VARCHAR(100);
ALTER TABLE ConceptosProgramadosInquilinos ADD COLUMN incluirEnCaja SMALLINT DEFAULT 0;
ALTER TABLE ConceptosProgramadosInquilinos ADD COLUMN idRecaudadora INTEGER REFERENCES EntidadesRecaudadoras(idRecaudadora);
ALTER TABLE ConceptosProgramadosInquilinos ADD COLUMN entregaPagoAlProp SMALLINT;
ALTER TABLE ConceptosProgramadosInquilinos ADD COLUMN trasladaMontoAFactura SMALLINT;
ALTER TABLE ConceptosProgramadosInquilinos ADD COLUMN incluirEnComision SMALLINT;
CREATE INDEX IX_ConceptosProgramadosInquilinos_Pago ON ConceptosProgramadosInquilinos(idPagoAplicado);

-- The lines of a tenant payment. idGastoContrato has no reference: the
-- contract editor may still delete an expense a payment collected.
CREATE TABLE PagosAlquilerDet (
  idDetalle IDENTIDAD,
  idPagoAlquiler INTEGER NOT NULL REFERENCES PagosAlquilerEnc(idPago),
  descripcion VARCHAR(100),
  monto NUMERIC(19,4),
  idGastoFijoGenerico INTEGER REFERENCES GastosFijosGenericos(idGastoFijoGenerico),
  entregaPagoAlProp SMALLINT,
  trasladaMontoAFactura SMALLINT,
  incluirEnComision SMALLINT,
  imprimible SMALLINT,
  idGastoContrato INTEGER,
  idConceptoProgramado INTEGER REFERENCES ConceptosProgramadosInquilinos(idConcepto),
  idAdelanto INTEGER REFERENCES AdelantosAlquiler(idAdelanto)
);
CREATE INDEX IX_PagosAlquilerDet_Pago ON PagosAlquilerDet(idPagoAlquiler);

-- Payments on account of a payment not paid in full; nroRecibo is numbered in
-- the same series as the payment's receipt.
CREATE TABLE PagosACuentaDePagoAlquiler (
  idDetalle IDENTIDAD,
  idPagoAlquiler INTEGER NOT NULL REFERENCES PagosAlquilerEnc(idPago),
  fecha DATE,
  hora VARCHAR(5),
  saldoAlaFecha NUMERIC(19,4),
  moraAlaFecha NUMERIC(19,4),
  aCuenta NUMERIC(19,4),
  saldoUnificado NUMERIC(19,4),
  nroRecibo VARCHAR(50),
  depositadoEnBanco SMALLINT DEFAULT 0,
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  estado VARCHAR(1)
);
CREATE INDEX IX_PagosACuentaDePagoAlquiler_Pago ON PagosACuentaDePagoAlquiler(idPagoAlquiler);

-- Vouchers the tenant must bring with a payment (a paid bill).
CREATE TABLE ComprobantesPagoAlquiler (
  idDetalle IDENTIDAD,
  idPagoAlquiler INTEGER NOT NULL REFERENCES PagosAlquilerEnc(idPago),
  descripcion VARCHAR(100),
  monto NUMERIC(19,4),
  mes INTEGER,
  anio INTEGER,
  entregado SMALLINT DEFAULT 0,
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  estado VARCHAR(1)
);
CREATE INDEX IX_ComprobantesPagoAlquiler_Pago ON ComprobantesPagoAlquiler(idPagoAlquiler);

-- Contract expenses: the payment that collected each, and the deposits of
-- the reports by kind and due date.
CREATE INDEX IX_GastosNuevoAlquiler_Cobrado ON GastosNuevoAlquiler(idPagoCobrado);
CREATE INDEX IX_GastosNuevoAlquiler_Tipo ON GastosNuevoAlquiler(idEmpresa, idTipoGastoContrato, fechaVto);

-- Current-account movements by date and by the payment that posted them.
CREATE INDEX IX_MovimientosCtaCte_Fecha ON MovimientosCtaCte(idPersona, fecha);
CREATE INDEX IX_MovimientosCtaCte_Pago ON MovimientosCtaCte(idPagoAlquiler);

-- Receipt stationery of some agencies: the currency line, the way of payment
-- and the activity start printed on their forms. Set by the maker, off by default.
ALTER TABLE Parametros ADD COLUMN reciboMonedaRD SMALLINT DEFAULT 0;
ALTER TABLE Parametros ADD COLUMN reciboFormaDePago SMALLINT DEFAULT 0;
ALTER TABLE Parametros ADD COLUMN reciboInicioActividad SMALLINT DEFAULT 0;

-- The generic expense of code F is what the payments write on their
-- proportional-days and price-adjustment lines; its name says so. F, H and
-- MO are written by the payments alone: a property's fixed expense does not
-- pick them.
UPDATE GastosFijosGenericos SET descripcion = 'Proporcional y ajuste de precios' WHERE codigo = 'F';

-- Each agency reaches only its own rows on the shared server.
AISLAR AdelantosAlquiler;
AISLAR PagosAlquilerDet POR idPagoAlquiler EN PagosAlquilerEnc(idPago);
AISLAR PagosACuentaDePagoAlquiler;
AISLAR ComprobantesPagoAlquiler;
AISLAR AdelantosAlquiler REFERENCIAS idAlquiler EN Alquileres(idAlquiler), idPagoAplicado EN PagosAlquilerEnc(idPago);
AISLAR PagosAlquilerDet REFERENCIAS idGastoFijoGenerico EN GastosFijosGenericos(idGastoFijoGenerico), idConceptoProgramado EN ConceptosProgramadosInquilinos(idConcepto), idAdelanto EN AdelantosAlquiler(idAdelanto);
AISLAR PagosACuentaDePagoAlquiler REFERENCIAS idPagoAlquiler EN PagosAlquilerEnc(idPago);
AISLAR ComprobantesPagoAlquiler REFERENCIAS idPagoAlquiler EN PagosAlquilerEnc(idPago);
AISLAR ConceptosProgramadosInquilinos REFERENCIAS idRecaudadora EN EntidadesRecaudadoras(idRecaudadora);
