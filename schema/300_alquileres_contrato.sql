-- The contract row: dates, terms, due days and the life flags. Every column
-- is nullable so a row written by hand can be loaded and refused with a clear
-- message; the contract object names which nulls have a default.
-- fechaFinContrato is the last day of the contract worked out by the program
-- (the start plus the duration in months, clamped to the month's end, less
-- one day) and written by every contract save, so lists can filter on it;
-- null for a contract without limit. activo comes with the property steps.
ALTER TABLE Alquileres ADD COLUMN fecha DATE;
ALTER TABLE Alquileres ADD COLUMN cantMesesDeposito INTEGER;
ALTER TABLE Alquileres ADD COLUMN duracionContrato INTEGER;
ALTER TABLE Alquileres ADD COLUMN fechaPrimerVto DATE;
ALTER TABLE Alquileres ADD COLUMN fechaFinContrato DATE;
ALTER TABLE Alquileres ADD COLUMN archivado SMALLINT DEFAULT 0;
ALTER TABLE Alquileres ADD COLUMN porcMoraDiario NUMERIC(19,4);
ALTER TABLE Alquileres ADD COLUMN AlquilerGarantizado SMALLINT DEFAULT 0;
ALTER TABLE Alquileres ADD COLUMN numCarpeta INTEGER;
ALTER TABLE Alquileres ADD COLUMN idRecaudadora INTEGER REFERENCES EntidadesRecaudadoras(idRecaudadora);
ALTER TABLE Alquileres ADD COLUMN montoAlquiler NUMERIC(19,4);
ALTER TABLE Alquileres ADD COLUMN idMoneda INTEGER REFERENCES Monedas(idMoneda);
ALTER TABLE Alquileres ADD COLUMN porcComisionInmo NUMERIC(19,4);
ALTER TABLE Alquileres ADD COLUMN ajusteComision NUMERIC(19,4);
ALTER TABLE Alquileres ADD COLUMN obsOperacion VARCHAR(200);
ALTER TABLE Alquileres ADD COLUMN FacturacionElectronica SMALLINT DEFAULT 0;
ALTER TABLE Alquileres ADD COLUMN obsAlquiler VARCHAR(255);
ALTER TABLE Alquileres ADD COLUMN sinLimite SMALLINT DEFAULT 0;
ALTER TABLE Alquileres ADD COLUMN descInternaInmueble VARCHAR(100);
ALTER TABLE Alquileres ADD COLUMN NombrePropietario VARCHAR(50);
ALTER TABLE Alquileres ADD COLUMN dadoDeBaja SMALLINT DEFAULT 0;
ALTER TABLE Alquileres ADD COLUMN porcComisionFacturable NUMERIC(19,4);
ALTER TABLE Alquileres ADD COLUMN topeFacturable NUMERIC(19,4);
ALTER TABLE Alquileres ADD COLUMN diaVto INTEGER;
ALTER TABLE Alquileres ADD COLUMN diaVtoPropietario INTEGER;
ALTER TABLE Alquileres ADD COLUMN diaInicialCalculoMora INTEGER;
ALTER TABLE Alquileres ADD COLUMN cancelado SMALLINT DEFAULT 0;
ALTER TABLE Alquileres ADD COLUMN fechaCancelacion DATE;
ALTER TABLE Alquileres ADD COLUMN motivoCancelacion VARCHAR(50);
ALTER TABLE Alquileres ADD COLUMN fechaAlta DATE;
ALTER TABLE Alquileres ADD COLUMN fechaMod DATE;
ALTER TABLE Alquileres ADD COLUMN idUsuario INTEGER;
ALTER TABLE Alquileres ADD COLUMN estado VARCHAR(1);

-- The tenant search and the list of the company's contracts by end date.
CREATE INDEX IX_Alquileres_InquilinoActivo ON Alquileres(idInquilino, activo);
CREATE INDEX IX_Alquileres_EmpresaFin ON Alquileres(idEmpresa, fechaFinContrato);
