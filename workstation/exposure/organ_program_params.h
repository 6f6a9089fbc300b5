#pragma once
// Every reader of an organ program's parameters, and the two table look-ups they use.
#include "workstation/exposure/exposure_value_lookup.h"
#include "workstation/exposure/organ_collimator_params.h"
#include "workstation/exposure/organ_exposure_params.h"
#include "workstation/exposure/organ_image_params.h"
#include "workstation/exposure/organ_program_file.h"
