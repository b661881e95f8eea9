// A file of the top layer of the fixture, which the layers below must not reach.
#pragma once
