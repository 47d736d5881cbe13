-- A contract drawn up from a rental reservation closes it in the same save:
-- the reservation stops being active and points at the contract it became.
-- The table itself comes with the property search, which lists reserved
-- properties; the contract only needs these two columns on it.
ALTER TABLE ReservasDeAlquiler ADD COLUMN activa SMALLINT DEFAULT 1;
ALTER TABLE ReservasDeAlquiler ADD COLUMN idAlquiler INTEGER REFERENCES Alquileres(idAlquiler);
CREATE INDEX IX_ReservasDeAlquiler_Alquiler ON ReservasDeAlquiler(idAlquiler);

-- Each agency reaches only its own rows on the shared server.
AISLAR ReservasDeAlquiler;
