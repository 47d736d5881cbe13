-- The mass price adjustment rewrites the price of every available
-- operation in one transaction. With half of each page left free, the new
-- version of each row fits beside the old one, so the server touches no
-- index of the table and the table does not grow with each adjustment.
-- Rows written before this step sit on full pages until the next
-- adjustment moves them once to pages that keep the room.
HOLGURA OperacionesDeInmueble(50);
