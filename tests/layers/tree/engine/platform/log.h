// A file of the lowest layer of the fixture: it includes nothing.
#pragma once
