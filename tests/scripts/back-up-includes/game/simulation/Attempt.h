/*
 * Declares one empty struct, which carries no data and needs no includes.
 */
#pragma once

struct Attempt {};
